/*
 * Checks the single-instance guard: parsing and writing its lock record, deciding whether a record
 * belongs to this program on this host and boot, claiming a directory, and the Unix socket through
 * which a later start asks the running copy to come forward. RawCaller and LeaveDeadSocket use raw
 * POSIX calls on the real socket, so a test can send partial or malformed lines, leave a stale
 * file and see when the running copy hangs up. The running guard is served by the test thread's
 * event loop, so AskFromAnotherThread runs the later start's request on its own thread while this
 * thread keeps processing events. Each test uses a fresh QTemporaryDir, so no lock or socket file
 * passes from one test to the next.
 */
#include "platform/InstanceGuard.h"
#include "platform/LockRecord.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

using namespace orivreg;

// Registers std::optional<LockRecord> with Qt's meta-type system, so it can be held in a QVariant.
Q_DECLARE_METATYPE(std::optional<LockRecord>)

namespace {

sockaddr_un AddressOf(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // At most sun_path's size minus one byte is copied, so the zero-initialised address always
    // keeps a terminating NUL; longer paths are cut short.
    std::memcpy(address.sun_path, native.constData(),
                std::min(size_t(native.size()), sizeof address.sun_path - 1));
    return address;
}

// A socket file as a run that crashed leaves it: bound, nothing listening.
bool LeaveDeadSocket(const QString& path) {
    const sockaddr_un address = AddressOf(path);
    // Binding creates the socket file; closing without listening or unlinking leaves a file on
    // which connections are refused.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    // False when no socket could be made or the bind failed, for example because a file already
    // lies at the path.
    return bound;
}

// A caller on the socket that sends what it likes, piece by piece.
class RawCaller {
public:
    explicit RawCaller(const QString& path) : m_fd(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        const sockaddr_un address = AddressOf(path);
        // The result is kept for connected(); m_fd may be −1, and then every later call on it
        // fails.
        m_connected = m_fd >= 0 && ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address),
                                             sizeof address) == 0;
    }
    ~RawCaller() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    RawCaller(const RawCaller&) = delete;
    RawCaller& operator=(const RawCaller&) = delete;

    bool connected() const { return m_connected; }
    bool Send(const QByteArray& bytes) {
        // MSG_NOSIGNAL makes a send to a peer that has hung up fail with an error instead of
        // raising SIGPIPE and ending the test process; a partial send also counts as a failure.
        return ::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) ==
               ssize_t(bytes.size());
    }
    // Whether the other side has hung up: the end of the stream is readable.
    bool HungUpOn() const {
        pollfd watched{m_fd, POLLIN, 0};
        char byte = 0;
        // A timeout of 0 means poll does not wait; a recv with MSG_PEEK that returns 0 means end
        // of stream, and pending data is left unread and gives false.
        return ::poll(&watched, 1, 0) == 1 && ::recv(m_fd, &byte, 1, MSG_PEEK) == 0;
    }

private:
    int m_fd;
    bool m_connected = false;
};

// Runs a later start's request on a thread of its own, while this thread serves the socket.
bool AskFromAnotherThread(InstanceGuard& later) {
    // Atomic because the worker thread writes it and this thread reads it.
    std::atomic<bool> reached = false;
    std::unique_ptr<QThread> thread(
        QThread::create([&later, &reached] { reached = later.AskRunningInstanceForward(); }));
    thread->start();
    // qWaitFor processes events while waiting, which lets the running guard on this thread accept
    // and answer; if 20 seconds pass, wait still blocks until the thread ends, so its references
    // to locals stay valid.
    if (!QTest::qWaitFor([&thread] { return thread->isFinished(); }, 20000)) {
        thread->wait();
    }
    return reached;
}

}  // namespace

class InstanceGuardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsOnlyWholeRecords_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("valid");

        // A record is four lines, each ended by a newline: pid, program, host and boot id.
        QTest::newRow("whole") << QByteArray("4242\norivreg\nhost-a\nboot-1\n") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("no last newline") << QByteArray("4242\norivreg\nhost-a\nboot-1") << false;
        QTest::newRow("three lines") << QByteArray("4242\norivreg\nhost-a\n") << false;
        QTest::newRow("five lines") << QByteArray("4242\norivreg\nhost-a\nboot-1\nx\n") << false;
        // The pid must be positive and made of decimal digits only: 0, a sign or a trailing letter
        // makes the whole record invalid.
        QTest::newRow("process 0") << QByteArray("0\norivreg\nhost-a\nboot-1\n") << false;
        QTest::newRow("negative") << QByteArray("-7\norivreg\nhost-a\nboot-1\n") << false;
        QTest::newRow("signed") << QByteArray("+7\norivreg\nhost-a\nboot-1\n") << false;
        QTest::newRow("not a number") << QByteArray("4x\norivreg\nhost-a\nboot-1\n") << false;
        QTest::newRow("no program") << QByteArray("4242\n\nhost-a\nboot-1\n") << false;
        QTest::newRow("no host") << QByteArray("4242\norivreg\n\nboot-1\n") << false;
        QTest::newRow("no boot id") << QByteArray("4242\norivreg\nhost-a\n\n") << false;
        // The explicit length keeps the embedded NUL byte, where the const char* constructor would
        // stop at it.
        QTest::newRow("binary") << QByteArray("\xff\x00\n\n\n\n", 6) << false;
    }

    void readsOnlyWholeRecords() {
        QFETCH(QByteArray, contents);
        QFETCH(bool, valid);
        const std::optional<LockRecord> record = ParseLockRecord(contents);
        QCOMPARE(record.has_value(), valid);
        if (valid) {
            QCOMPARE(record->pid, 4242);
            QCOMPARE(record->program, QStringLiteral("orivreg"));
            QCOMPARE(record->host, QStringLiteral("host-a"));
            QCOMPARE(record->bootId, QByteArray("boot-1"));
            // Writing a parsed record gives back the same bytes it was read from.
            QCOMPARE(FormatLockRecord(*record), contents);
        }
    }

    void aRecordCountsOnlyFromThisProgramHostAndBoot_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QByteArray>("bootId");
        QTest::addColumn<bool>("counts");

        QTest::newRow("same") << "orivreg"
                              << "host-a" << QByteArray("boot-1") << true;
        QTest::newRow("another program") << "sleep"
                                         << "host-a" << QByteArray("boot-1") << false;
        QTest::newRow("another host") << "orivreg"
                                      << "host-b" << QByteArray("boot-1") << false;
        QTest::newRow("another boot") << "orivreg"
                                      << "host-a" << QByteArray("boot-2") << false;
    }

    void aRecordCountsOnlyFromThisProgramHostAndBoot() {
        QFETCH(QString, program);
        QFETCH(QString, host);
        QFETCH(QByteArray, bootId);
        QFETCH(bool, counts);
        // The other record's pid, 99, differs from 1 in every row, so only program, host and boot
        // id decide the result.
        const LockRecord self{1, QStringLiteral("orivreg"), QStringLiteral("host-a"), "boot-1"};
        QCOMPARE(WrittenByThisProgramHere({99, program, host, bootId}, self), counts);
    }

    void aLaterStartReachesTheRunningOneThroughADeadSocketFile() {
        QTemporaryDir dir;
        QtInstanceGuard running(dir.path());
        QCOMPARE(running.Claim().outcome, InstanceClaim::Outcome::Claimed);
        // The socket file is left dead before listening starts, so ListenForLaterStarts must still
        // serve at that path.
        QVERIFY(LeaveDeadSocket(running.socketPath()));
        int forwardRequests = 0;
        running.ListenForLaterStarts([&forwardRequests] { ++forwardRequests; });

        QtInstanceGuard later(dir.path());
        QCOMPARE(later.Claim().outcome, InstanceClaim::Outcome::AnotherInstanceRuns);
        QVERIFY(AskFromAnotherThread(later));
        QCOMPARE(forwardRequests, 1);
        // A second request is heard as well: serving one caller does not stop the listening.
        QVERIFY(AskFromAnotherThread(later));
        QCOMPARE(forwardRequests, 2);
    }

    void aCallerIsHeardForOneLineThenHungUpOn_data() {
        QTest::addColumn<QByteArrayList>("pieces");
        QTest::addColumn<int>("forwardRequests");
        // Only the exact line "come-forward\n" counts, even when it arrives in pieces; any other
        // line counts nothing, and 4096 bytes with no newline are hung up on as well.
        QTest::newRow("the request") << QByteArrayList{"come-forward\n"} << 1;
        QTest::newRow("the request in pieces") << QByteArrayList{"come-", "forward\n"} << 1;
        QTest::newRow("another line") << QByteArrayList{"show me everything\n"} << 0;
        QTest::newRow("the request, more after it")
            << QByteArrayList{"come-forward and more\n"} << 0;
        QTest::newRow("a long line") << QByteArrayList{QByteArray(4096, 'x')} << 0;
    }

    void aCallerIsHeardForOneLineThenHungUpOn() {
        QFETCH(QByteArrayList, pieces);
        QFETCH(int, forwardRequests);
        QTemporaryDir dir;
        QtInstanceGuard running(dir.path());
        QCOMPARE(running.Claim().outcome, InstanceClaim::Outcome::Claimed);
        int heard = 0;
        running.ListenForLaterStarts([&heard] { ++heard; });
        RawCaller caller(running.socketPath());
        QVERIFY(caller.connected());
        // Every piece but the last is sent with a pause, and the call must still be open after
        // each one.
        for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
            QVERIFY(caller.Send(pieces.at(i)));
            // Time for the running copy to read the piece: half a line must not end the call.
            QTest::qWait(50);
            QVERIFY(!caller.HungUpOn());
        }
        QVERIFY(caller.Send(pieces.last()));
        // QTRY_VERIFY keeps processing events until the running copy has read the line and closed
        // the connection.
        QTRY_VERIFY(caller.HungUpOn());
        QCOMPARE(heard, forwardRequests);
    }

    void noOneListeningEndsTheRequestInBoundedTime() {
        QTemporaryDir dir;
        QtInstanceGuard running(dir.path());
        QCOMPARE(running.Claim().outcome, InstanceClaim::Outcome::Claimed);
        QtInstanceGuard later(dir.path());
        QCOMPARE(later.Claim().outcome, InstanceClaim::Outcome::AnotherInstanceRuns);
        // The running guard has claimed the lock but never listens, so the request must come back
        // false on its own.
        QVERIFY(!AskFromAnotherThread(later));
    }

    void theLockAndSocketGoWithTheGuard() {
        QTemporaryDir dir;
        QString lockPath;
        QString socketPath;
        {
            QtInstanceGuard running(dir.path());
            QCOMPARE(running.Claim().outcome, InstanceClaim::Outcome::Claimed);
            running.ListenForLaterStarts([] {});
            lockPath = running.lockFilePath();
            socketPath = running.socketPath();
            QVERIFY(QFile::exists(lockPath));
            QVERIFY(QFile::exists(socketPath));
            struct stat status {};
            QVERIFY(::stat(QFile::encodeName(lockPath).constData(), &status) == 0);
            // The lock file must be readable and writable by its owner only.
            QCOMPARE(status.st_mode & 0777, mode_t(0600));
        }
        // Destroying the guard at the end of the scope removes both files, so the next guard in
        // the same directory claims the lock again.
        QVERIFY(!QFile::exists(lockPath));
        QVERIFY(!QFile::exists(socketPath));
        QtInstanceGuard next(dir.path());
        QCOMPARE(next.Claim().outcome, InstanceClaim::Outcome::Claimed);
    }

    void aDirectoryOthersCanWriteIsNotUsed() {
        QTemporaryDir dir;
        // Write and search permission for others makes the directory one the guard refuses.
        QVERIFY(QFile::setPermissions(
            dir.path(), QFile::permissions(dir.path()) | QFile::WriteOther | QFile::ExeOther));
        QtInstanceGuard guard(dir.path());
        const InstanceClaim claim = guard.Claim();
        // The claim stays unguarded and gives a problem text that names the directory, and no lock
        // file is created in it.
        QCOMPARE(claim.outcome, InstanceClaim::Outcome::Unguarded);
        QVERIFY2(claim.problem.contains(dir.path()), qPrintable(claim.problem));
        QVERIFY(guard.lockFilePath().isEmpty());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("orivreg.lock"))));
    }
};

QTEST_GUILESS_MAIN(InstanceGuardTest)
#include "test_instance_guard.moc"
