#include "platform/InstanceGuard.h"
#include "platform/LockRecord.h"

#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>

using namespace orivreg;

Q_DECLARE_METATYPE(std::optional<LockRecord>)

namespace {

// A socket file as a run that crashed leaves it: bound, nothing listening.
bool LeaveDeadSocket(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(native.size()) >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return bound;
}

// Runs a later start's request on a thread of its own, while this thread serves the socket.
bool AskFromAnotherThread(InstanceGuard& later) {
    std::atomic<bool> reached = false;
    std::unique_ptr<QThread> thread(
        QThread::create([&later, &reached] { reached = later.AskRunningInstanceForward(); }));
    thread->start();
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

        QTest::newRow("whole") << QByteArray("4242\norivreg\nhost-a\nboot-1\n") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("no last newline") << QByteArray("4242\norivreg\nhost-a\nboot-1") << false;
        QTest::newRow("three lines") << QByteArray("4242\norivreg\nhost-a\n") << false;
        QTest::newRow("five lines") << QByteArray("4242\norivreg\nhost-a\nboot-1\nx\n") << false;
        QTest::newRow("process 0") << QByteArray("0\norivreg\nhost-a\nboot-1\n") << false;
        QTest::newRow("negative") << QByteArray("-7\norivreg\nhost-a\nboot-1\n") << false;
        QTest::newRow("signed") << QByteArray("+7\norivreg\nhost-a\nboot-1\n") << false;
        QTest::newRow("not a number") << QByteArray("4x\norivreg\nhost-a\nboot-1\n") << false;
        QTest::newRow("no program") << QByteArray("4242\n\nhost-a\nboot-1\n") << false;
        QTest::newRow("no host") << QByteArray("4242\norivreg\n\nboot-1\n") << false;
        QTest::newRow("no boot id") << QByteArray("4242\norivreg\nhost-a\n\n") << false;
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
        const LockRecord self{1, QStringLiteral("orivreg"), QStringLiteral("host-a"), "boot-1"};
        QCOMPARE(WrittenByThisProgramHere({99, program, host, bootId}, self), counts);
    }

    void aLaterStartReachesTheRunningOneThroughADeadSocketFile() {
        QTemporaryDir dir;
        QtInstanceGuard running(dir.path());
        QCOMPARE(running.Claim().outcome, InstanceClaim::Outcome::Claimed);
        QVERIFY(LeaveDeadSocket(running.socketPath()));
        int forwardRequests = 0;
        running.ListenForLaterStarts([&forwardRequests] { ++forwardRequests; });

        QtInstanceGuard later(dir.path());
        QCOMPARE(later.Claim().outcome, InstanceClaim::Outcome::AnotherInstanceRuns);
        QVERIFY(AskFromAnotherThread(later));
        QCOMPARE(forwardRequests, 1);
        QVERIFY(AskFromAnotherThread(later));
        QCOMPARE(forwardRequests, 2);
    }

    void aStrangerOnTheSocketIsIgnored() {
        QTemporaryDir dir;
        QtInstanceGuard running(dir.path());
        QCOMPARE(running.Claim().outcome, InstanceClaim::Outcome::Claimed);
        int forwardRequests = 0;
        running.ListenForLaterStarts([&forwardRequests] { ++forwardRequests; });
        QLocalSocket stranger;
        stranger.connectToServer(running.socketPath());
        QVERIFY(stranger.waitForConnected(5000));
        stranger.write("show me everything\n");
        QTRY_COMPARE(stranger.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(forwardRequests, 0);
    }

    void noOneListeningEndsTheRequestInBoundedTime() {
        QTemporaryDir dir;
        QtInstanceGuard running(dir.path());
        QCOMPARE(running.Claim().outcome, InstanceClaim::Outcome::Claimed);
        QtInstanceGuard later(dir.path());
        QCOMPARE(later.Claim().outcome, InstanceClaim::Outcome::AnotherInstanceRuns);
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
            QCOMPARE(status.st_mode & 0777, mode_t(0600));
        }
        QVERIFY(!QFile::exists(lockPath));
        QVERIFY(!QFile::exists(socketPath));
        QtInstanceGuard next(dir.path());
        QCOMPARE(next.Claim().outcome, InstanceClaim::Outcome::Claimed);
    }

    void aDirectoryOthersCanWriteIsNotUsed() {
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(
            dir.path(), QFile::permissions(dir.path()) | QFile::WriteOther | QFile::ExeOther));
        QtInstanceGuard guard(dir.path());
        const InstanceClaim claim = guard.Claim();
        QCOMPARE(claim.outcome, InstanceClaim::Outcome::Unguarded);
        QVERIFY2(claim.problem.contains(dir.path()), qPrintable(claim.problem));
        QVERIFY(guard.lockFilePath().isEmpty());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("orivreg.lock"))));
    }
};

QTEST_GUILESS_MAIN(InstanceGuardTest)
#include "test_instance_guard.moc"
