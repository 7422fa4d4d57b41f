#include "platform/InstanceLock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orivreg {
namespace {

constexpr int kAttempts = 4;
// How long a lock held with a record that does not (yet) name a running instance is given to
// show one: the holder writes its record right after taking the lock.
constexpr int kRecordGraceMs = 1000;
constexpr qint64 kLargestRecord = 4096;

QString ErrnoText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The executable's file name; a program replaced on disk while it runs reads "(deleted)".
QString ExecutableName(const QByteArray& procExeLink) {
    char target[4096];
    const ssize_t length = ::readlink(procExeLink.constData(), target, sizeof target - 1);
    if (length <= 0) {
        return {};
    }
    QString path = QFile::decodeName(QByteArray(target, int(length)));
    const QString deleted = QStringLiteral(" (deleted)");
    if (path.endsWith(deleted)) {
        path.chop(deleted.size());
    }
    return QFileInfo(path).fileName();
}

bool RunsAsThisUser(qint64 pid, const QString& program) {
    const QByteArray proc = "/proc/" + QByteArray::number(pid);
    struct stat status {};
    if (::stat(proc.constData(), &status) != 0 || status.st_uid != geteuid()) {
        return false;
    }
    return ExecutableName(proc + "/exe") == program;
}

QByteArray ReadAll(int fd) {
    QByteArray contents(kLargestRecord, Qt::Uninitialized);
    const ssize_t length = ::pread(fd, contents.data(), size_t(contents.size()), 0);
    return length > 0 ? contents.left(length) : QByteArray();
}

}  // namespace

InstanceLock::InstanceLock(QString path)
    : m_path(std::move(path)), m_nativePath(QFile::encodeName(m_path)) {}

InstanceLock::~InstanceLock() {
    if (m_fd >= 0) {
        // Removed while still held, so that no other start takes a file that is going away.
        if (StillAtPath(m_fd)) {
            ::unlink(m_nativePath.constData());
        }
        ::close(m_fd);
    }
}

LockRecord InstanceLock::ThisProcess() {
    return {qint64(::getpid()), ExecutableName("/proc/self/exe"), QSysInfo::machineHostName(),
            QSysInfo::bootUniqueId()};
}

LockOutcome InstanceLock::Acquire() {
    if (m_fd >= 0) {
        return LockOutcome::Held;
    }
    LockOutcome outcome = LockOutcome::Unavailable;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!ClearTheWay()) {
            return LockOutcome::Unavailable;
        }
        if (TryFile(&outcome) == Step::Done) {
            return outcome;
        }
    }
    return Fail(QStringLiteral("%1 cambia di continuo (keeps changing)").arg(m_path));
}

// Whatever stands at the lock's path and cannot be a lock file of this user goes (an empty
// directory too); false, with the problem noted, when it cannot be taken away.
bool InstanceLock::ClearTheWay() {
    struct stat status {};
    if (::lstat(m_nativePath.constData(), &status) != 0) {
        if (errno == ENOENT) {
            return true;
        }
        Fail(QStringLiteral("%1: %2").arg(m_path, ErrnoText(errno)));
        return false;
    }
    if (S_ISREG(status.st_mode) && status.st_uid == geteuid()) {
        return true;
    }
    if (S_ISDIR(status.st_mode)) {
        if (::rmdir(m_nativePath.constData()) != 0) {
            Fail(QStringLiteral("%1 è una directory non vuota (a directory that is not empty)")
                     .arg(m_path));
            return false;
        }
        return true;
    }
    if (::unlink(m_nativePath.constData()) != 0 && errno != ENOENT) {
        Fail(QStringLiteral("%1: %2").arg(m_path, ErrnoText(errno)));
        return false;
    }
    return true;
}

// Retry means the path changed under us or its file was taken away, and is looked at anew.
InstanceLock::Step InstanceLock::TryFile(LockOutcome* outcome) {
    const int fd =
        ::open(m_nativePath.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES || error == ELOOP || error == EISDIR || error == ENXIO) {
            // An unreadable file of ours, or something put there since we looked.
            if (error == EACCES && ::unlink(m_nativePath.constData()) != 0) {
                *outcome = Fail(QStringLiteral("%1: %2").arg(m_path, ErrnoText(errno)));
                return Step::Done;
            }
            return Step::Retry;
        }
        *outcome = Fail(QStringLiteral("%1: %2").arg(m_path, ErrnoText(error)));
        return Step::Done;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid()) {
        ::close(fd);
        ::unlink(m_nativePath.constData());
        return Step::Retry;
    }
    bool nowFree = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (!nowFree && errno != EWOULDBLOCK) {
        const int error = errno;
        ::close(fd);
        *outcome = Fail(QStringLiteral("%1: %2").arg(m_path, ErrnoText(error)));
        return Step::Done;
    }
    if (!nowFree && RunningInstanceHolds(fd, &nowFree)) {
        ::close(fd);
        *outcome = LockOutcome::HeldByRunningInstance;
        return Step::Done;
    }
    if (nowFree) {
        if (TakeHeldFile(fd)) {
            *outcome = LockOutcome::Held;
            return Step::Done;
        }
        ::close(fd);
        return Step::Retry;
    }
    // Held by something that is not a running copy of this program: a new file of our own
    // takes the place of this one, unless another start has replaced it already.
    if (StillAtPath(fd)) {
        ::unlink(m_nativePath.constData());
    }
    ::close(fd);
    return Step::Retry;
}

bool InstanceLock::TakeHeldFile(int fd) {
    if (!StillAtPath(fd)) {
        return false;
    }
    const QByteArray record = FormatLockRecord(ThisProcess());
    // The kernel's lock is held whatever happens here; without a record another start cannot
    // tell that we run and makes a file of its own after its grace time: two windows, no harm.
    [[maybe_unused]] const bool recorded =
        ::ftruncate(fd, 0) == 0 && ::fchmod(fd, 0600) == 0 &&
        ::pwrite(fd, record.constData(), size_t(record.size()), 0) == record.size();
    m_fd = fd;
    m_problem.clear();
    return true;
}

bool InstanceLock::RunningInstanceHolds(int fd, bool* nowFree) const {
    const LockRecord self = ThisProcess();
    const QDeadlineTimer deadline(kRecordGraceMs);
    for (;;) {
        const std::optional<LockRecord> record = ParseLockRecord(ReadAll(fd));
        if (record && WrittenByThisProgramHere(*record, self) &&
            RunsAsThisUser(record->pid, record->program)) {
            return true;
        }
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(20);
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            *nowFree = true;
            return false;
        }
    }
}

bool InstanceLock::StillAtPath(int fd) const {
    struct stat atPath {};
    struct stat held {};
    return ::lstat(m_nativePath.constData(), &atPath) == 0 && ::fstat(fd, &held) == 0 &&
           atPath.st_dev == held.st_dev && atPath.st_ino == held.st_ino;
}

LockOutcome InstanceLock::Fail(const QString& problem) {
    m_problem = problem;
    return LockOutcome::Unavailable;
}

}  // namespace orivreg
