/*
 * Tests command-line handling in two ways. ParseCommandLine and DisplayAvailable are called
 * directly with tables of arguments and environment values. The built program is also run as a
 * child process in an environment stripped of every display variable, checking its exit code,
 * standard output and standard error. Parse rebuilds argv in the shape main receives, and
 * ProgramRun gives each run its own temporary runtime directory. The -display test starts a
 * private Xvfb server and finds the wizard's window on it with xdotool, and is skipped when either
 * tool is missing.
 */
#include "app/Startup.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using namespace orivreg;

namespace {

// The built program in a session with no display of any kind, unless the test gives one.
class ProgramRun {
public:
    explicit ProgramRun(const QStringList& arguments, const QString& display = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With all three variables removed, the child has no display unless a test passes one.
        // That is how the tests tell a program that stopped early from one that opened a window.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
            environment.remove(QString::fromLatin1(name));
        }
        if (!display.isEmpty()) {
            environment.insert(QStringLiteral("DISPLAY"), display);
        }
        // Whatever the program keeps under XDG_RUNTIME_DIR starts empty for each run and is
        // removed with the temporary directory.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        m_process.setProcessEnvironment(environment);
        // ORIVREG_PROGRAM_PATH is a macro the build must define as the program's path.
        m_process.start(QStringLiteral(ORIVREG_PROGRAM_PATH), arguments);
    }
    ~ProgramRun() {
        // A process still running, as in the offscreen and -display tests, is killed and given up
        // to five seconds to finish, so it does not outlive the test.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    QProcess& process() { return m_process; }

private:
    // Declared before m_process, so the directory is destroyed only after the process object is
    // gone.
    QTemporaryDir m_runtime;
    QProcess m_process;
};

// argv as main() receives it, kept alive for the call.
StartupRequest Parse(const QStringList& arguments) {
    // storage owns the bytes and argv only points into it, so storage must outlive the call. The
    // first entry stands where argv[0] would be.
    std::vector<QByteArray> storage{"orivreg"};
    for (const QString& argument : arguments) {
        storage.push_back(argument.toLocal8Bit());
    }
    std::vector<char*> argv;
    for (QByteArray& argument : storage) {
        argv.push_back(argument.data());
    }
    // argv ends in a null pointer as main's does, while argc counts only the real entries.
    argv.push_back(nullptr);
    return ParseCommandLine(static_cast<int>(storage.size()), argv.data());
}

QList<QByteArray> Lines(const QByteArray& output) {
    // trimmed drops the final newline, so a one-line message splits into exactly one element.
    return output.trimmed().split('\n');
}

// A private X server, or nothing where none can be started.
class PrivateXServer {
public:
    PrivateXServer() {
        // Without Xvfb on the PATH, the display stays empty and the test using it is skipped.
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
            return;
        }
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // -displayfd 1: the display's number on standard output once it takes clients.
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                                QStringLiteral("-screen"), QStringLiteral("0"),
                                                QStringLiteral("1280x1024x24")});
        if (m_server.waitForStarted(5000) && m_server.waitForReadyRead(10000)) {
            // Xvfb writes only the display number, for example "99" followed by a newline, which
            // becomes ":99". If it never starts or prints, m_display stays empty.
            m_display = u':' + QString::fromLatin1(m_server.readLine().trimmed());
        }
    }
    ~PrivateXServer() {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
    QString Display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void acceptsQtsOwnOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        // Each row gives the arguments and the platform and display the parser must pick out;
        // other Qt options, with or without values, must be accepted without an error.
        QTest::newRow("none") << QStringList{} << QString() << QString();
        QTest::newRow("-platform")
            << QStringList{"-platform", "offscreen"} << "offscreen" << QString();
        // The double-dash form is accepted too, and the value after the colon is kept whole.
        QTest::newRow("--platform with options")
            << QStringList{"--platform", "xcb:nograb"} << "xcb:nograb" << QString();
        QTest::newRow("-display") << QStringList{"-display", ":1"} << QString() << ":1";
        QTest::newRow("all at once") << QStringList{"-style",
                                                    "Fusion",
                                                    "-reverse",
                                                    "-qwindowgeometry",
                                                    "600x400+10+20",
                                                    "-qwindowtitle",
                                                    "Prova",
                                                    "-platform",
                                                    "offscreen",
                                                    "-stylesheet=a.qss",
                                                    "-widgetcount",
                                                    "-session",
                                                    "s1",
                                                    "-name",
                                                    "orivreg",
                                                    "-nograb"}
                                     << "offscreen" << QString();
        // The name=value form is a single argument with no separate value after it.
        QTest::newRow("-style=") << QStringList{"-style=Fusion"} << QString() << QString();
    }
    void acceptsQtsOwnOptions() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        QFETCH(QString, display);
        const StartupRequest request = Parse(arguments);
        QCOMPARE(request.action, StartupAction::RunWizard);
        QCOMPARE(request.platform, platform);
        QCOMPARE(request.display, display);
    }

    void refusesWhatIsNoOption_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        // The message gives the name without its dashes, and two unknown options share one
        // message.
        QTest::newRow("unknown long") << QStringList{"--nonsense"} << "Unknown option 'nonsense'.";
        QTest::newRow("unknown single dash") << QStringList{"-xyz"} << "Unknown option 'xyz'.";
        // -platform as the last argument, with nothing after it, is an error rather than an empty
        // platform.
        QTest::newRow("missing value")
            << QStringList{"-platform"} << "Missing value after '-platform'.";
        QTest::newRow("two unknown") << QStringList{"--a", "--b"} << "Unknown options: a, b.";
    }
    void refusesWhatIsNoOption() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const StartupRequest request = Parse(arguments);
        QCOMPARE(request.action, StartupAction::ShowError);
        QCOMPARE(request.text, error);
    }

    void findsWhetherADisplayCanBeOpened_data() {
        QTest::addColumn<QString>("platformOption");
        QTest::addColumn<QString>("displayOption");
        QTest::addColumn<QString>("platformVariable");
        QTest::addColumn<QString>("displayVariable");
        QTest::addColumn<QString>("waylandVariable");
        QTest::addColumn<bool>("available");
        const QString none;
        // The columns are the -platform and -display options, then the QT_QPA_PLATFORM, DISPLAY
        // and WAYLAND_DISPLAY values.
        QTest::newRow("nothing at all") << none << none << none << none << none << false;
        QTest::newRow("DISPLAY") << none << none << none << ":0" << none << true;
        QTest::newRow("WAYLAND_DISPLAY") << none << none << none << none << "wayland-0" << true;
        QTest::newRow("-display") << none << ":1" << none << none << none << true;
        // offscreen needs no display, with or without options after a colon.
        QTest::newRow("-platform offscreen") << "offscreen" << none << none << none << none << true;
        QTest::newRow("-platform offscreen with options")
            << "offscreen:size=800x600" << none << none << none << none << true;
        QTest::newRow("-platform xcb, no display")
            << "xcb" << none << none << none << none << false;
        QTest::newRow("-platform xcb -display") << "xcb"
                                                << ":1" << none << none << none << true;
        // The option outranks QT_QPA_PLATFORM both ways: xcb with no X display fails even though
        // the variable says offscreen, and offscreen succeeds even though it says xcb.
        QTest::newRow("-platform wins over the variable")
            << "xcb" << none << "offscreen" << none << none << false;
        QTest::newRow("-platform offscreen wins over xcb")
            << "offscreen" << none << "xcb" << none << none << true;
        QTest::newRow("QT_QPA_PLATFORM offscreen")
            << none << none << "offscreen" << none << none << true;
        QTest::newRow("QT_QPA_PLATFORM xcb, no display")
            << none << none << "xcb" << none << none << false;
        // A semicolon-separated list is judged as a whole: wayland alone fails with only DISPLAY
        // set, but xcb after it can use that display.
        QTest::newRow("QT_QPA_PLATFORM wayland, only X") << none << none << "wayland"
                                                         << ":0" << none << false;
        QTest::newRow("QT_QPA_PLATFORM wayland then xcb") << none << none << "wayland;xcb"
                                                          << ":0" << none << true;
        // wayland-egl with WAYLAND_DISPLAY set counts as available.
        QTest::newRow("-platform wayland-egl")
            << "wayland-egl" << none << none << none << "wayland-0" << true;
    }
    void findsWhetherADisplayCanBeOpened() {
        QFETCH(QString, platformOption);
        QFETCH(QString, displayOption);
        QFETCH(QString, platformVariable);
        QFETCH(QString, displayVariable);
        QFETCH(QString, waylandVariable);
        QFETCH(bool, available);
        QCOMPARE(DisplayAvailable(platformOption, displayOption, platformVariable, displayVariable,
                                  waylandVariable),
                 available);
    }

    void helpAllListsQtsOptionsAndStartsNothing() {
        // No display at all: a wizard started by mistake would end with the no-display error.
        ProgramRun run({QStringLiteral("--help-all")});
        // A program that hung instead of printing help and ending would fail this ten-second wait.
        QVERIFY(run.process().waitForFinished(10000));
        QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process().exitCode(), 0);
        QCOMPARE(run.process().readAllStandardError(), QByteArray());
        const QByteArray help = run.process().readAllStandardOutput();
        // The help must list the program's own options and Qt's, the latter recognised by their
        // value placeholders.
        for (const char* option : {"--help-all", "--version", "-platform <", "-display <",
                                   "-style <", "-reverse", "-qwindowgeometry <"}) {
            QVERIFY2(help.contains(option), option);
        }
    }

    void anUnknownOptionIsOneLineAndAFailure_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("long") << QStringList{"--nonsense"};
        QTest::newRow("single dash among Qt's") << QStringList{"-reverse", "-xyz"};
    }
    void anUnknownOptionIsOneLineAndAFailure() {
        QFETCH(QStringList, arguments);
        ProgramRun run(arguments);
        QVERIFY(run.process().waitForFinished(10000));
        QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
        // An unknown option ends with exit code 2, nothing on standard output and one line on
        // standard error starting with the program name.
        QCOMPARE(run.process().exitCode(), 2);
        QCOMPARE(run.process().readAllStandardOutput(), QByteArray());
        const QList<QByteArray> lines = Lines(run.process().readAllStandardError());
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.front().startsWith("orivreg: Unknown option"), lines.front());
    }

    void thePlatformOptionDecidesWhetherThereIsADisplay() {
        // -platform xcb with no X display: the no-display error, whatever QT_QPA_PLATFORM says.
        {
            ProgramRun run({QStringLiteral("-platform"), QStringLiteral("xcb")});
            QVERIFY(run.process().waitForFinished(10000));
            // With no X display, -platform xcb ends with code 3 and one line containing the word
            // "schermo".
            QCOMPARE(run.process().exitCode(), 3);
            const QList<QByteArray> lines = Lines(run.process().readAllStandardError());
            QCOMPARE(lines.size(), 1);
            QVERIFY(lines.front().contains("schermo"));
        }
        // -platform offscreen needs none: the wizard starts and stays up, with no complaint
        // about the display or the options.
        ProgramRun run({QStringLiteral("-platform"), QStringLiteral("offscreen"),
                        QStringLiteral("-style"), QStringLiteral("Fusion"),
                        QStringLiteral("-reverse")});
        QVERIFY(run.process().waitForStarted(5000));
        // waitForFinished returning false after three seconds means the wizard is still up;
        // ProgramRun's destructor then kills it.
        QVERIFY(!run.process().waitForFinished(3000));
        const QByteArray errors = run.process().readAllStandardError();
        // Standard error must contain neither the no-display word nor any complaint about options.
        QVERIFY2(!errors.contains("schermo") && !errors.contains("option"), errors.constData());
    }

    void theDisplayOptionOpensTheWindowThere() {
        const PrivateXServer server;
        if (server.Display().isEmpty()) {
            QSKIP("no X server can be started (Xvfb, package xvfb, is missing or failed)");
        }
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
            QSKIP("xdotool (package xdotool) is needed to find the window on the X server");
        }
        // No DISPLAY in the environment: the window can only come up where -display says.
        ProgramRun run({QStringLiteral("-display"), server.Display(), QStringLiteral("-style"),
                        QStringLiteral("Fusion"), QStringLiteral("-reverse"),
                        QStringLiteral("-qwindowgeometry"), QStringLiteral("+40+50")});
        QVERIFY(run.process().waitForStarted(5000));
        QProcess search;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), server.Display());
        search.setProcessEnvironment(environment);
        // timeout caps xdotool's --sync wait at 20 seconds, inside the 30-second wait below. The
        // search waits for a visible window of this process whose title starts with the wizard's
        // title.
        search.start(QStringLiteral("timeout"),
                     {QStringLiteral("20"), QStringLiteral("xdotool"), QStringLiteral("search"),
                      QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--pid"), QString::number(run.process().processId()),
                      QStringLiteral("--name"), QStringLiteral("^Registrazione nuovo utente")});
        QVERIFY(search.waitForFinished(30000));
        QCOMPARE(search.exitCode(), 0);
        // xdotool prints the id of each window it finds, so non-empty output means the window was
        // found.
        QVERIFY(!search.readAllStandardOutput().trimmed().isEmpty());
        // The program must still be running once its window has appeared.
        QCOMPARE(run.process().state(), QProcess::Running);
    }
};

// No QApplication is built, since this test shows no widgets: it only starts processes and calls
// the parsing functions.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "test_command_line.moc"
