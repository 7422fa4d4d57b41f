/*
 * Checks that the program keeps to one running instance. An in-process check pits two InstanceLock
 * objects against each other. Every other GUI test starts the real program through ProgramRun
 * against the private X server m_x and watches its windows and its standard error. The lock lives
 * at orivreg.lock in the runtime directory handed to each run; when that directory is missing or
 * not private, a "runtime-<user>" directory under the temp directory is used instead. The tests
 * plant files, links, directories, foreign locks and unsafe directories there first, then check
 * three things: one window appears, later starts end silently with status 0, and nothing they
 * planted is altered.
 */
#include "platform/InstanceLock.h"
#include "platform/LockRecord.h"
#include "support/ProgramOnX.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// Generous: the machine may be busy; a start that works shows its window in a second or two.
constexpr int kWindowBoundMs = 30000;
// Bound for a start that finds the lock taken: it must exit without a window within this time, as
// checked through EndsWithin.
constexpr int kSecondStartBoundMs = 10000;

// What whatLiesAtTheLockIsNoProofOfARunningInstance plants at the lock path before the first
// start; none of them may keep the program from starting.
enum class LockState {
    Missing,
    Empty,
    Unreadable,
    Corrupt,
    AnotherHost,
    AnotherBoot,
    DeadProcess,
    Symlink,
    DanglingSymlink,
    EmptyDirectory,
    NonEmptyDirectory,
    OtherUsersFile,
    HeldByAnotherProgram,
};

// How the runtime directory given to the program, or the fallback under the temp directory, is
// prepared; Unset and both Fallback states hand the run an empty runtime path.
enum class RuntimeState {
    Unset,
    WorldWritable,
    GroupWritable,
    OtherUsers,
    FallbackOtherUsers,
    FallbackWorldWritable,
};

// Mode 0700. Runtime directories get it so the program takes them as private;
// theLockLivesOnlyInAPrivateDirectory shows group- or world-writable ones are passed over.
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// True only when the file opens with truncation and every byte is written; an empty array yields
// an existing empty file, since writing 0 bytes returns 0.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, the same as an empty file.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The record layout the tests plant: pid, program name, host and boot id, one per line. For
// example, Record(1234, "h", "b") gives "1234\norivreg\nh\nb\n".
QByteArray Record(qint64 pid, const QString& host, const QByteArray& bootId) {
    return QByteArray::number(pid) + "\norivreg\n" + host.toUtf8() + '\n' + bootId + '\n';
}

// True when another process holds a kernel lock on the file.
bool HeldElsewhere(const QString& path) {
    // A read-only descriptor is enough for flock, so files of mode 0 other than to root are
    // reported as not held rather than failing.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // A non-blocking exclusive attempt that fails means another descriptor holds the lock; when it
    // succeeds, close releases it again, so the check takes nothing.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// The uid of the "nobody" account, used to hand files and directories to a user other than the one
// running the tests; a fixed id is used when the account is missing.
uid_t Nobody() {
    const passwd* entry = getpwnam("nobody");
    return entry ? entry->pw_uid : uid_t(65534);
}

// Builds the fallback directory name; the numeric effective uid is used when the account database
// has no entry.
QString UserName() {
    const passwd* entry = getpwuid(geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(geteuid());
}

// The run's standard error as text, both for failure messages and for OwnLines.
QString ProgramLines(const ProgramRun& run) {
    return QString::fromLocal8Bit(run.errors());
}

// The lines the program itself wrote (Qt's own warnings left aside).
QStringList OwnLines(const QString& output) {
    QStringList own;
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QStringLiteral("orivreg:"))) {
            own << line;
        }
    }
    return own;
}

}  // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Both objects live in this one process, so the lock must refuse a second holder even without
    // a second process.
    void lockHeldInTheSameProcessRefusesASecondHolder() {
        QTemporaryDir dir;
        const QString lockPath = dir.filePath(QStringLiteral("orivreg.lock"));
        InstanceLock first(lockPath);
        QCOMPARE(first.Acquire(), LockOutcome::Held);
        InstanceLock second(lockPath);
        QCOMPARE(second.Acquire(), LockOutcome::HeldByRunningInstance);
    }

    // The first start shows its window, a second one ends at once without one, and a first run
    // killed without a chance to clean up keeps no later start out.
    void secondProgramEndsAtOnceAndAKilledRunLeavesNoBlock() {
        if (!HaveXServer()) {
            return;
        }
        QTemporaryDir runtime;
        QTemporaryDir temp;
        // Without the owner-only mode the program would not keep its lock in this directory, and
        // lockPath would stay unused.
        QVERIFY(QFile::setPermissions(runtime.path(), kOwnerOnly));
        const QString lockPath = runtime.filePath(QStringLiteral("orivreg.lock"));

        ProgramRun first(m_x, runtime.path(), temp.path());
        QVERIFY(first.Start());
        const QString window = m_x.WaitForProgramWindow(first.pid(), kWindowBoundMs);
        QVERIFY2(!window.isEmpty(), qPrintable(ProgramLines(first)));

        ExpectSecondStartEnds(runtime.path(), temp.path(), window);

        ::kill(pid_t(first.pid()), SIGKILL);
        QVERIFY(first.EndsWithin(5000));
        QVERIFY(QFile::exists(lockPath));
        // The killed run's window has to be gone before the third start, so that the screen holds
        // only the new window.
        QTRY_VERIFY(m_x.ProgramWindows().isEmpty());

        ProgramRun third(m_x, runtime.path(), temp.path());
        QVERIFY(third.Start());
        QVERIFY2(!m_x.WaitForProgramWindow(third.pid(), kWindowBoundMs).isEmpty(),
                 qPrintable(ProgramLines(third)));
    }

    // Starts made at the same moment, as by a double click on a slow desktop: one window.
    void startsAtTheSameMomentShowOneWindow_data() {
        // An empty value means nothing is planted; otherwise these bytes are written to the lock
        // path first.
        QTest::addColumn<QByteArray>("leftBehind");
        QTest::newRow("no lock file") << QByteArray();
        QTest::newRow("corrupt lock file") << QByteArray("garbage\n");
    }

    void startsAtTheSameMomentShowOneWindow() {
        QFETCH(QByteArray, leftBehind);
        if (!HaveXServer()) {
            return;
        }
        QTemporaryDir runtime;
        QTemporaryDir temp;
        QVERIFY(QFile::setPermissions(runtime.path(), kOwnerOnly));
        if (!leftBehind.isEmpty()) {
            QVERIFY(WriteFile(runtime.filePath(QStringLiteral("orivreg.lock")), leftBehind));
        }
        // All runs are built first and then started back to back, so that they reach the lock at
        // nearly the same moment.
        constexpr int kStarts = 3;
        std::vector<std::unique_ptr<ProgramRun>> runs;
        for (int i = 0; i < kStarts; ++i) {
            runs.push_back(std::make_unique<ProgramRun>(m_x, runtime.path(), temp.path()));
        }
        for (const auto& run : runs) {
            QVERIFY(run->Start());
        }
        // Waits for the first window to appear, then sorts each run into the one showing it or one
        // that must have ended quietly.
        QTRY_VERIFY_WITH_TIMEOUT(!m_x.ProgramWindows().isEmpty(), kWindowBoundMs);
        int showing = 0;
        for (const auto& run : runs) {
            if (!m_x.ProgramWindows(run->pid()).isEmpty()) {
                ++showing;
                continue;
            }
            // A run without a window must exit on its own within the bound, normally, with code 0
            // and nothing on standard error.
            QVERIFY(run->EndsWithin(kSecondStartBoundMs));
            QCOMPARE(run->process().exitStatus(), QProcess::NormalExit);
            QCOMPARE(run->process().exitCode(), 0);
            QCOMPARE(run->errors(), QByteArray());
        }
        // Exactly one run shows a window, and the screen holds no other window of the program.
        QCOMPARE(showing, 1);
        QCOMPARE(m_x.ProgramWindows().size(), 1);
    }

    void whatLiesAtTheLockIsNoProofOfARunningInstance_data() {
        QTest::addColumn<LockState>("state");
        QTest::addColumn<bool>("warns");  // the lock cannot be had: the program says why

        QTest::newRow("no lock file") << LockState::Missing << false;
        QTest::newRow("empty") << LockState::Empty << false;
        QTest::newRow("unreadable") << LockState::Unreadable << false;
        QTest::newRow("corrupt") << LockState::Corrupt << false;
        QTest::newRow("another host") << LockState::AnotherHost << false;
        QTest::newRow("another boot") << LockState::AnotherBoot << false;
        QTest::newRow("a process that ended") << LockState::DeadProcess << false;
        QTest::newRow("symbolic link") << LockState::Symlink << false;
        QTest::newRow("dangling symbolic link") << LockState::DanglingSymlink << false;
        QTest::newRow("empty directory") << LockState::EmptyDirectory << false;
        QTest::newRow("directory with a file") << LockState::NonEmptyDirectory << true;
        QTest::newRow("another user's file") << LockState::OtherUsersFile << false;
        QTest::newRow("held by another program") << LockState::HeldByAnotherProgram << false;
    }

    void whatLiesAtTheLockIsNoProofOfARunningInstance() {
        QFETCH(LockState, state);
        QFETCH(bool, warns);
        if (!HaveXServer()) {
            return;
        }
        // Only root can chown the planted file to another user.
        if (state == LockState::OtherUsersFile && geteuid() != 0) {
            QSKIP("planting another user's file needs root");
        }
        QTemporaryDir runtime;
        QTemporaryDir temp;
        // The symbolic links point into this separate directory, so a target outside the runtime
        // directory can be checked afterwards.
        QTemporaryDir outside;
        QVERIFY(QFile::setPermissions(runtime.path(), kOwnerOnly));
        const QString lockPath = runtime.filePath(QStringLiteral("orivreg.lock"));
        const QString linkTarget = outside.filePath(QStringLiteral("target"));
        const QString host = QSysInfo::machineHostName();
        const QByteArray bootId = QSysInfo::bootUniqueId();
        // Declared outside the switch so that the flock holder keeps running while the program
        // starts; it is killed at the end.
        QProcess holder;

        switch (state) {
            case LockState::Missing:
                break;
            case LockState::Empty:
                QVERIFY(WriteFile(lockPath, {}));
                break;
            case LockState::Unreadable:
                // A record naming this live test process on this host and boot, then mode 0, so
                // that the program cannot read it.
                QVERIFY(WriteFile(lockPath, Record(::getpid(), host, bootId)));
                QVERIFY(::chmod(QFile::encodeName(lockPath).constData(), 0) == 0);
                break;
            case LockState::Corrupt:
                // The length is passed explicitly so that the bytes after the embedded NUL are
                // written too.
                QVERIFY(WriteFile(lockPath, QByteArray("\xff\x00 12x\n\nzz", 10)));
                break;
            case LockState::AnotherHost:
                QVERIFY(WriteFile(lockPath,
                                  Record(::getpid(), QStringLiteral("elsewhere.example"), bootId)));
                break;
            case LockState::AnotherBoot:
                QVERIFY(WriteFile(
                    lockPath, Record(::getpid(), host, "00000000-0000-0000-0000-000000000000")));
                break;
            // A sleep process is started, killed and reaped, then its pid is recorded, so the
            // record names a process that has ended.
            case LockState::DeadProcess: {
                QProcess ended;
                ended.start(QStringLiteral("sleep"), {QStringLiteral("30")});
                QVERIFY(ended.waitForStarted(5000));
                const qint64 pid = ended.processId();
                ended.kill();
                QVERIFY(ended.waitForFinished(5000));
                QVERIFY(WriteFile(lockPath, Record(pid, host, bootId)));
                break;
            }
            case LockState::Symlink:
                // The link points at an existing file outside; its content must still be "keep"
                // after the run.
                QVERIFY(WriteFile(linkTarget, "keep"));
                QVERIFY(QFile::link(linkTarget, lockPath));
                break;
            case LockState::DanglingSymlink:
                // The link points at a path that does not exist, and that path must still not
                // exist after the run.
                QVERIFY(QFile::link(linkTarget, lockPath));
                break;
            case LockState::EmptyDirectory:
                QVERIFY(QDir().mkdir(lockPath));
                break;
            case LockState::NonEmptyDirectory:
                // The one state expected to warn: a directory holding a file is not removed, and
                // the warning must name the lock path.
                QVERIFY(QDir().mkdir(lockPath));
                QVERIFY(WriteFile(lockPath + QStringLiteral("/keep"), "keep"));
                break;
            case LockState::OtherUsersFile:
                // It names a process that runs, of this user, on this host: still not ours.
                QVERIFY(WriteFile(lockPath, Record(::getpid(), host, bootId)));
                // Passing gid_t(-1) leaves the group unchanged; only the owner becomes another
                // user.
                QVERIFY(::chown(QFile::encodeName(lockPath).constData(), Nobody(), gid_t(-1)) == 0);
                break;
            case LockState::HeldByAnotherProgram:
                QVERIFY(WriteFile(lockPath, "not a record\n"));
                // flock itself becomes the sleeping holder: nothing is left running when
                // it is killed.
                holder.start(QStringLiteral("flock"),
                             {QStringLiteral("--no-fork"), QStringLiteral("--exclusive"), lockPath,
                              QStringLiteral("sleep"), QStringLiteral("120")});
                QVERIFY(holder.waitForStarted(5000));
                // The program must not start before the flock process really holds the kernel
                // lock, or the case would test nothing.
                QTRY_VERIFY(HeldElsewhere(lockPath));
                break;
        }

        ProgramRun first(m_x, runtime.path(), temp.path());
        QVERIFY(first.Start());
        // In every state the first start has to show a window; its standard error is printed if it
        // does not.
        const QString window = m_x.WaitForProgramWindow(first.pid(), kWindowBoundMs);
        const QString errors = ProgramLines(first);
        QVERIFY2(!window.isEmpty(), qPrintable(errors));
        const QStringList own = OwnLines(errors);
        // A warning is exactly one line of the program's own, naming the lock path.
        if (warns) {
            QCOMPARE(own.size(), 1);
            QVERIFY2(own.front().contains(lockPath), qPrintable(own.front()));
        } else {
            // With no warning, the program's own lines stay empty and the lock must be its own.
            QVERIFY2(own.isEmpty(), qPrintable(errors));
            // The lock is the program's now: a second start ends at once.
            ExpectSecondStartEnds(runtime.path(), temp.path(), window);
        }

        // What the lock's path pointed at is left alone.
        if (state == LockState::Symlink) {
            QCOMPARE(ReadFile(linkTarget), QByteArray("keep"));
        }
        if (state == LockState::DanglingSymlink) {
            QVERIFY(!QFile::exists(linkTarget));
        }
        if (state == LockState::NonEmptyDirectory) {
            QCOMPARE(ReadFile(lockPath + QStringLiteral("/keep")), QByteArray("keep"));
        }
        // Only the HeldByAnotherProgram case started the holder; killing it ends its sleep as
        // well, because of --no-fork.
        if (holder.state() != QProcess::NotRunning) {
            holder.kill();
            holder.waitForFinished(5000);
        }
    }

    // Root reads any file; a user cannot open a lock file of theirs made unreadable, and the
    // program takes its place.
    void anUnreadableLockIsTakenOverByAPlainUser() {
        if (!HaveXServer()) {
            return;
        }
        if (geteuid() != 0) {
            QSKIP("run as a plain user, the table of lock states has an unreadable lock already");
        }
        // As root, the directories and a mode-0 lock file are given to nobody and the program runs
        // as that user, so it cannot read its own user's lock file.
        const passwd* nobody = getpwnam("nobody");
        QVERIFY(nobody);
        QTemporaryDir runtime;
        QTemporaryDir temp;
        const QString lockPath = runtime.filePath(QStringLiteral("orivreg.lock"));
        QVERIFY(WriteFile(lockPath, "unreadable\n"));
        for (const QString& path : {runtime.path(), temp.path(), lockPath}) {
            QVERIFY(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) ==
                    0);
        }
        QVERIFY(::chmod(QFile::encodeName(lockPath).constData(), 0) == 0);

        ProgramRun first(m_x, runtime.path(), temp.path());
        first.RunAs(nobody->pw_uid, nobody->pw_gid);
        QVERIFY(first.Start());
        const QString window = m_x.WaitForProgramWindow(first.pid(), kWindowBoundMs);
        QVERIFY2(!window.isEmpty(), qPrintable(ProgramLines(first)));
        // Taking over the unreadable lock must happen silently.
        QVERIFY2(OwnLines(ProgramLines(first)).isEmpty(), qPrintable(ProgramLines(first)));

        ProgramRun second(m_x, runtime.path(), temp.path());
        second.RunAs(nobody->pw_uid, nobody->pw_gid);
        QVERIFY(second.Start());
        // The second start as the same user must find the lock taken over and end quietly, leaving
        // only the first window.
        QVERIFY(second.EndsWithin(kSecondStartBoundMs));
        QCOMPARE(second.process().exitCode(), 0);
        QCOMPARE(second.errors(), QByteArray());
        QCOMPARE(m_x.ProgramWindows(), QStringList{window});
    }

    void theLockLivesOnlyInAPrivateDirectory_data() {
        QTest::addColumn<RuntimeState>("state");
        QTest::addColumn<bool>("warns");

        // Only the fallback states warn, since there is no further place to go after the fallback
        // directory.
        QTest::newRow("XDG_RUNTIME_DIR unset") << RuntimeState::Unset << false;
        QTest::newRow("world-writable") << RuntimeState::WorldWritable << false;
        QTest::newRow("group-writable") << RuntimeState::GroupWritable << false;
        QTest::newRow("another user's") << RuntimeState::OtherUsers << false;
        QTest::newRow("fallback of another user") << RuntimeState::FallbackOtherUsers << true;
        QTest::newRow("fallback world-writable") << RuntimeState::FallbackWorldWritable << true;
    }

    void theLockLivesOnlyInAPrivateDirectory() {
        QFETCH(RuntimeState, state);
        QFETCH(bool, warns);
        if (!HaveXServer()) {
            return;
        }
        // Giving a directory to another user needs chown, hence root.
        const bool needsRoot =
            state == RuntimeState::OtherUsers || state == RuntimeState::FallbackOtherUsers;
        if (needsRoot && geteuid() != 0) {
            QSKIP("a directory of another user needs root");
        }
        QTemporaryDir given;
        QTemporaryDir temp;
        // Where the program falls back to, "runtime-<user>" under the temp directory; the states
        // that do not warn end with it created and holding the lock.
        const QString fallback = temp.filePath(QStringLiteral("runtime-") + UserName());
        QString runtime = given.path();
        const QByteArray nativeGiven = QFile::encodeName(given.path());
        const QByteArray nativeFallback = QFile::encodeName(fallback);

        switch (state) {
            case RuntimeState::Unset:
                runtime.clear();
                break;
            case RuntimeState::WorldWritable:
                // Mode 01777: world-writable, with the sticky bit set.
                QVERIFY(::chmod(nativeGiven.constData(), 01777) == 0);
                break;
            case RuntimeState::GroupWritable:
                QVERIFY(::chmod(nativeGiven.constData(), 0770) == 0);
                break;
            case RuntimeState::OtherUsers:
                // A private mode, but another user owns the directory.
                QVERIFY(::chmod(nativeGiven.constData(), 0700) == 0);
                QVERIFY(::chown(nativeGiven.constData(), Nobody(), gid_t(-1)) == 0);
                break;
            case RuntimeState::FallbackOtherUsers:
                runtime.clear();
                QVERIFY(::mkdir(nativeFallback.constData(), 0700) == 0);
                QVERIFY(::chown(nativeFallback.constData(), Nobody(), gid_t(-1)) == 0);
                break;
            case RuntimeState::FallbackWorldWritable:
                runtime.clear();
                // mkdir's mode is narrowed by the umask, so chmod sets 0777 exactly afterwards.
                QVERIFY(::mkdir(nativeFallback.constData(), 0700) == 0);
                QVERIFY(::chmod(nativeFallback.constData(), 0777) == 0);
                break;
        }

        ProgramRun first(m_x, runtime, temp.path());
        QVERIFY(first.Start());
        const QString window = m_x.WaitForProgramWindow(first.pid(), kWindowBoundMs);
        const QString errors = ProgramLines(first);
        QVERIFY2(!window.isEmpty(), qPrintable(errors));
        const QStringList own = OwnLines(errors);

        // Nothing of the program's in the directory that is not private.
        QCOMPARE(
            QDir(given.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
        // When even the fallback is unusable there is one warning naming it, nothing is created in
        // it, and no lock exists, so no second start is tried.
        if (warns) {
            QCOMPARE(own.size(), 1);
            QVERIFY2(own.front().contains(fallback), qPrintable(own.front()));
            QCOMPARE(
                QDir(fallback).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                QStringList());
            return;
        }
        QVERIFY2(own.isEmpty(), qPrintable(errors));
        // lstat is used so that a symbolic link is not taken for a directory; the fallback must be
        // a real directory owned by this user, with mode exactly 0700, holding the lock.
        struct stat status {};
        QVERIFY(::lstat(nativeFallback.constData(), &status) == 0);
        QVERIFY(S_ISDIR(status.st_mode));
        QCOMPARE(status.st_uid, geteuid());
        QCOMPARE(status.st_mode & 0777, mode_t(0700));
        QVERIFY(QFile::exists(fallback + QStringLiteral("/orivreg.lock")));
        // The second start is given the same runtime path, so it must reach the same lock through
        // the same choice of directory.
        ExpectSecondStartEnds(runtime, temp.path(), window);
    }

    void noDisplayIsReportedInOneLine() {
        // Every display variable is removed, so the program has no screen to use, while
        // XDG_RUNTIME_DIR is private, so that only the display is missing.
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        QTemporaryDir runtime;
        QVERIFY(QFile::setPermissions(runtime.path(), kOwnerOnly));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(ORIVREG_PROGRAM_PATH), {});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        // A normal exit with a nonzero code, and its standard error must be a single line
        // containing "schermo".
        QVERIFY(program.exitCode() != 0);
        const QList<QByteArray> lines = program.readAllStandardError().trimmed().split('\n');
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.front().contains("schermo"));
    }

    void answersHelpAndVersionOnTheTerminal() {
        QProcess program;
        program.start(QStringLiteral(ORIVREG_PROGRAM_PATH), {QStringLiteral("--version")});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 0);
        // --version and --help answer on standard output with code 0 and need no display.
        QVERIFY(program.readAllStandardOutput().startsWith("orivreg "));

        program.start(QStringLiteral(ORIVREG_PROGRAM_PATH), {QStringLiteral("--help")});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 0);
        const QByteArray help = program.readAllStandardOutput();
        QVERIFY(help.contains("--version"));
        QVERIFY(help.contains("Usage: orivreg"));
    }

private:
    // A second start with the same directories ends at once, status 0, without a word or a
    // window: the only window of the program on the screen stays the first one's.
    void ExpectSecondStartEnds(const QString& runtime, const QString& temp,
                               const QString& firstWindow) {
        ProgramRun second(m_x, runtime, temp);
        QVERIFY(second.Start());
        QVERIFY(second.EndsWithin(kSecondStartBoundMs));
        QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process().exitCode(), 0);
        // The second start must also print nothing on standard output.
        QCOMPARE(second.output(), QByteArray());
        QCOMPARE(second.errors(), QByteArray());
        QCOMPARE(m_x.ProgramWindows(), QStringList{firstWindow});
    }

    // Whether the private X server is there. When not, the test is skipped (failed under CI,
    // where one must be) and the caller returns at once.
    bool HaveXServer() const {
        // An empty unavailable() text means the server is up.
        if (m_x.unavailable().isEmpty()) {
            return true;
        }
        // QVERIFY2 and QSKIP expand to a bare return, which cannot compile in a function returning
        // bool, so they run in a lambda; either way the result is recorded before false is
        // returned.
        [this] {
            QVERIFY2(!qEnvironmentVariableIsSet("CI"), qPrintable(m_x.unavailable()));
            QSKIP(qPrintable(u"no private X server: " + m_x.unavailable()));
        }();
        return false;
    }

    // A single private X server shared by all test functions; ProgramRun is handed it for each
    // start.
    PrivateXServer m_x;
};

// The test itself needs no GUI; the windows come from the program it starts.
QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "test_single_instance.moc"
