/*
 * Tests the one-instance rule in two ways: directly on InstanceGuard, and on the built program run
 * as child processes that share one runtime directory. It also checks the program with no display
 * and its --help and --version answers. ProgramRun gives each child the offscreen platform and the
 * XDG_RUNTIME_DIR it is handed, where the lock file is expected. It kills any child still running
 * when it goes out of scope, so a failed check leaves no process behind.
 */
#include "platform/InstanceGuard.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace orivreg;

namespace {

// The built program, run headless with its own runtime directory.
class ProgramRun {
public:
    explicit ProgramRun(const QString& runtimeDir) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
        m_process.setProcessEnvironment(environment);
        m_process.setProgram(QStringLiteral(ORIVREG_PROGRAM_PATH));
        // Merged channels send standard error to readAll as well, so the empty-output check on the
        // second run covers both streams.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
    }
    ~ProgramRun() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
};

}  // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void guardRefusesASecondHolder() {
        QTemporaryDir dir;
        const QString lockPath = dir.filePath(QStringLiteral("orivreg.lock"));
        InstanceGuard first(lockPath);
        QVERIFY(first.TryAcquire());
        // Both guards use the same path in one process; the second must be refused while the first
        // still holds the lock.
        InstanceGuard second(lockPath);
        QVERIFY(!second.TryAcquire());
    }

    void secondProgramEndsAtOnceAndAKilledRunLeavesNoBlock() {
        QTemporaryDir runtime;
        // The directory is limited to its owner's read, write and search rights, as a runtime
        // directory normally is.
        QVERIFY(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner |
                                                          QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner));
        const QString lockPath = QDir(runtime.path()).filePath(QStringLiteral("orivreg.lock"));

        ProgramRun first(runtime.path());
        first.process().start();
        QVERIFY(first.process().waitForStarted());
        // The first run holds the lock once its file appears; starting the second run before that
        // would let both compete for it.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lockPath), 10000);

        ProgramRun second(runtime.path());
        second.process().start();
        QVERIFY(second.process().waitForStarted());
        // The second run must end on its own within ten seconds, with code zero and no output,
        // while the first keeps running.
        QVERIFY(second.process().waitForFinished(10000));
        QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process().exitCode(), 0);
        QCOMPARE(second.process().readAll(), QByteArray());
        QCOMPARE(first.process().state(), QProcess::Running);

        // Killed without a chance to clean up, the first run leaves its lock file behind.
        ::kill(static_cast<pid_t>(first.process().processId()), SIGKILL);
        QVERIFY(first.process().waitForFinished(5000));
        QVERIFY(QFile::exists(lockPath));

        ProgramRun third(runtime.path());
        third.process().start();
        QVERIFY(third.process().waitForStarted());
        // It takes the stale lock over and keeps running with its window.
        QVERIFY(!third.process().waitForFinished(3000));
        QCOMPARE(third.process().state(), QProcess::Running);
    }

    void noDisplayIsReportedInOneLine() {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With every platform and display variable removed, the program has no screen to open. It
        // must fail with a nonzero code and exactly one line on standard error containing
        // "schermo".
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        QTemporaryDir runtime;
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(ORIVREG_PROGRAM_PATH), {});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY(program.exitCode() != 0);
        const QList<QByteArray> lines = program.readAllStandardError().trimmed().split('\n');
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.front().contains("schermo"));
    }

    void answersHelpAndVersionOnTheTerminal() {
        QProcess program;
        // Here the environment is inherited unchanged. --version must begin with the program name
        // and a space, and --help must list --version and a usage line.
        program.start(QStringLiteral(ORIVREG_PROGRAM_PATH), {QStringLiteral("--version")});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(program.readAllStandardOutput().startsWith("orivreg "));

        program.start(QStringLiteral(ORIVREG_PROGRAM_PATH), {QStringLiteral("--help")});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 0);
        const QByteArray help = program.readAllStandardOutput();
        QVERIFY(help.contains("--version"));
        QVERIFY(help.contains("Usage: orivreg"));
    }
};

// Only a QCoreApplication is created; QProcess needs no widgets.
QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "test_single_instance.moc"
