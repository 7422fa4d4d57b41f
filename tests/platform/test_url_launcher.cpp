/*
 * Tests DesktopUrlLauncher. Launch starts an opener process (the program given, or xdg-open by
 * default) with the URL as its one argument; it returns false at once when the opener cannot
 * start. LastLaunchFailed later tells whether the newest launch's opener failed. Recorder writes a
 * shell script that records its arguments NUL-separated and that markers in its first argument
 * make wait or fail. GenericDesktop steers the real xdg-open to $BROWSER, so the same script sees
 * what xdg-open passes on. Openers still running are counted as QProcess children of the launcher.
 */
#include "platform/UrlLauncher.h"
#include "submit/RegistrationUrl.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace orivreg;

namespace {

// Carries percent escapes, spaces, an apostrophe escape and a non-ASCII letter, all of which must
// arrive unchanged in the single argument.
const QString kRegistrationUrl = QStringLiteral(
    "https://www.oriv.example/home.htm?https://www.oriv.example/asp/OrivReg/index.asp?"
    "C0=MA-123456&C1=MA-654321&AC0=QCD&AC1=FIS&RAGSOCIALE=A%26B Srl&ESTENSIONE=Mario Rossi"
    "&COD_INTERL=C%2F42&E_MAIL=mario%2Bordini@ab.it&INDIRIZZO=Via dell%27Orso 3&CAP=47121"
    "&CITTA=FORLÌ&PROVINCIA=FC&TELEFONO=0543 123456&FAX=0543%3d1%3f%3c%3e%7e&PI=01234567890");

// A stand-in for the browser (or for the opener itself) that records its arguments. An
// argument containing "__wait__" makes it wait for a release file; "__fail__" makes it fail.
class Recorder {
public:
    // The arguments go to argv.part and are renamed to argv, so Recorded never sees a half-written
    // file. Markers are matched in $1 only. The __fail__ check comes after the wait, so
    // "__wait____fail__" first waits for release, then exits 4.
    Recorder() {
        const QString script = QStringLiteral(
                                   "#!/bin/sh\n"
                                   "dir='%1'\n"
                                   "printf '%s\\0' \"$@\" > \"$dir/argv.part\"\n"
                                   "mv \"$dir/argv.part\" \"$dir/argv\"\n"
                                   "case \"$1\" in *__wait__*)\n"
                                   "  while [ ! -e \"$dir/release\" ]; do sleep 0.05; done\n"
                                   "  : > \"$dir/done\" ;;\n"
                                   "esac\n"
                                   "case \"$1\" in *__fail__*) exit 4 ;; esac\n"
                                   "exit 0\n")
                                   .arg(m_directory.path());
        QFile file(program());
        if (file.open(QIODevice::WriteOnly)) {
            file.write(script.toUtf8());
            file.close();
            // Owner-only permissions, including execute, so the launcher can start the script
            // directly.
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    QString program() const { return m_directory.filePath(QStringLiteral("browser.sh")); }
    bool Recorded() const { return QFile::exists(m_directory.filePath(QStringLiteral("argv"))); }
    bool Done() const { return QFile::exists(m_directory.filePath(QStringLiteral("done"))); }
    void Release() const {
        QFile file(m_directory.filePath(QStringLiteral("release")));
        file.open(QIODevice::WriteOnly);
    }
    // Removing argv makes the next Recorded wait for a fresh run of the script.
    void Forget() const { QFile::remove(m_directory.filePath(QStringLiteral("argv"))); }

    // The arguments received, in order.
    QStringList Arguments() const {
        QFile file(m_directory.filePath(QStringLiteral("argv")));
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        // Each argument is followed by a NUL, so splitting leaves one empty piece at the end; for
        // example, "a\0b\0" splits into "a", "b" and "".
        QStringList arguments = QString::fromUtf8(file.readAll()).split(QChar(u'\0'));
        arguments.removeLast();  // after the last terminator
        return arguments;
    }

private:
    QTemporaryDir m_directory;
};

// Counts only openers still held as QProcess children of the launcher; these tests expect the
// count to drop to 0 once each opener ends.
int RunningOpeners(const DesktopUrlLauncher& launcher) {
    return static_cast<int>(launcher.findChildren<QProcess*>().size());
}

// Makes xdg-open take the plain path that a machine without a desktop environment takes, where
// it hands the URL to $BROWSER.
class GenericDesktop {
public:
    // BROWSER is set and every variable by which xdg-open could detect a desktop, a session bus or
    // a display is unset; the destructor restores each saved value in turn.
    explicit GenericDesktop(const QString& browser) {
        Set("BROWSER", browser.toLocal8Bit());
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                 "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID",
                                 "DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"}) {
            Set(name, {});
        }
    }
    ~GenericDesktop() {
        for (const auto& [name, value] : m_saved) {
            if (value.isNull()) {
                qunsetenv(name);
            } else {
                qputenv(name, value);
            }
        }
    }

private:
    void Set(const char* name, const QByteArray& value) {
        // The old value is saved as a null array when the variable was unset, so the destructor
        // unsets it again rather than setting it empty.
        m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }

    std::vector<std::pair<const char*, QByteArray>> m_saved;
};

}  // namespace

class UrlLauncherTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void deliversTheExactUrl_data();
    void deliversTheExactUrl();
    void reportsFailureAfterStart();
    void failsWhenTheOpenerCannotStart_data();
    void failsWhenTheOpenerCannotStart();
    void doesNotWaitForTheOpener();
    void openerOutlivesTheLauncher();
    void onlyTheLastLaunchCounts();
    void realXdgOpenHandsTheUrlToTheBrowser();
    void realXdgOpenReportsAFailingBrowser();
    void everyTypedCharacterReachesTheScriptThroughXdgOpen();
};

void UrlLauncherTest::deliversTheExactUrl_data() {
    QTest::addColumn<QString>("url");

    QTest::newRow("registration request") << kRegistrationUrl;
    QTest::newRow("shell characters stay text")
        << QStringLiteral("https://www.oriv.example/?a=$(touch x)&b=`id`;c|d>e<f \"g\" 'h' *");
    QTest::newRow("escapes keep their letter case")
        << QStringLiteral("https://www.oriv.example/?x=%3a%3A%2F%2f%7e");
}

void UrlLauncherTest::deliversTheExactUrl() {
    QFETCH(QString, url);
    Recorder browser;
    DesktopUrlLauncher launcher(browser.program());

    // The script must see exactly one argument, equal to the URL character for character, and the
    // opener must end without a failure being reported.
    QVERIFY(launcher.Launch(url));
    QTRY_VERIFY(browser.Recorded());
    QCOMPARE(browser.Arguments(), QStringList{url});
    QTRY_COMPARE(RunningOpeners(launcher), 0);
    QVERIFY(!launcher.LastLaunchFailed());
}

void UrlLauncherTest::reportsFailureAfterStart() {
    Recorder browser;
    DesktopUrlLauncher launcher(browser.program());

    // Launch succeeds because the opener starts; the failure shows up only once the script has
    // exited 4.
    QVERIFY(launcher.Launch(QStringLiteral("https://www.oriv.example/?__fail__")));
    QTRY_VERIFY(launcher.LastLaunchFailed());
}

void UrlLauncherTest::failsWhenTheOpenerCannotStart_data() {
    QTest::addColumn<QString>("program");
    // A path beginning with '/' is used as is; the other names are resolved in the temporary
    // directory, where a non-executable script and a directory are made.
    QTest::newRow("missing") << QStringLiteral("/nonexistent/xdg-open");
    QTest::newRow("not executable") << QStringLiteral("not-executable");
    QTest::newRow("a directory") << QStringLiteral("directory");
}

void UrlLauncherTest::failsWhenTheOpenerCannotStart() {
    QFETCH(QString, program);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QFile plain(directory.filePath(QStringLiteral("not-executable")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("#!/bin/sh\nexit 0\n");
    plain.close();
    QVERIFY(QDir(directory.path()).mkdir(QStringLiteral("directory")));

    DesktopUrlLauncher launcher(program.startsWith(u'/') ? program : directory.filePath(program));
    // Here the failure is known at once: Launch returns false and LastLaunchFailed is already
    // true, without waiting.
    QVERIFY(!launcher.Launch(kRegistrationUrl));
    QVERIFY(launcher.LastLaunchFailed());
}

void UrlLauncherTest::doesNotWaitForTheOpener() {
    Recorder browser;
    DesktopUrlLauncher launcher(browser.program());

    // Launch returns while the script still waits for its release: done is missing and one opener
    // is counted.
    QVERIFY(launcher.Launch(QStringLiteral("https://www.oriv.example/?__wait__")));
    // Launch has returned while the opener still waits for its release.
    QTRY_VERIFY(browser.Recorded());
    QVERIFY(!browser.Done());
    QCOMPARE(RunningOpeners(launcher), 1);
    QVERIFY(!launcher.LastLaunchFailed());

    browser.Release();
    QTRY_VERIFY(browser.Done());
    QTRY_COMPARE(RunningOpeners(launcher), 0);
    QVERIFY(!launcher.LastLaunchFailed());
}

void UrlLauncherTest::openerOutlivesTheLauncher() {
    Recorder browser;
    auto launcher = std::make_unique<DesktopUrlLauncher>(browser.program());
    QVERIFY(launcher->Launch(QStringLiteral("https://www.oriv.example/?__wait__")));
    QTRY_VERIFY(browser.Recorded());

    // The launcher is destroyed while the opener waits; the script still gets through to done
    // after its release, so destroying the launcher does not end it.
    launcher.reset();
    browser.Release();
    QTRY_VERIFY(browser.Done());
}

void UrlLauncherTest::onlyTheLastLaunchCounts() {
    Recorder browser;
    DesktopUrlLauncher launcher(browser.program());

    QVERIFY(launcher.Launch(QStringLiteral("https://www.oriv.example/?__fail__")));
    QTRY_VERIFY(launcher.LastLaunchFailed());
    browser.Forget();

    // A failure reported by an earlier opener does not stick to a new launch...
    QVERIFY(launcher.Launch(QStringLiteral("https://www.oriv.example/?__wait____fail__")));
    QVERIFY(!launcher.LastLaunchFailed());
    QTRY_VERIFY(browser.Recorded());
    browser.Forget();

    // ...nor one that arrives after a newer launch.
    QVERIFY(launcher.Launch(QStringLiteral("https://www.oriv.example/?second")));
    QTRY_VERIFY(browser.Recorded());
    QTRY_COMPARE(RunningOpeners(launcher), 1);
    browser.Release();
    QTRY_COMPARE(RunningOpeners(launcher), 0);
    QVERIFY(!launcher.LastLaunchFailed());
}

void UrlLauncherTest::realXdgOpenHandsTheUrlToTheBrowser() {
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()) {
        QSKIP("xdg-open (xdg-utils) is not installed");
    }
    Recorder browser;
    // desktop is built before launcher, so the environment is in place when xdg-open starts, and
    // it is restored only after the launcher is gone.
    const GenericDesktop desktop(browser.program());
    DesktopUrlLauncher launcher;

    QVERIFY(launcher.Launch(kRegistrationUrl));
    QTRY_VERIFY(browser.Recorded());
    QCOMPARE(browser.Arguments(), QStringList{kRegistrationUrl});
    QTRY_COMPARE(RunningOpeners(launcher), 0);
    QVERIFY(!launcher.LastLaunchFailed());
}

void UrlLauncherTest::realXdgOpenReportsAFailingBrowser() {
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()) {
        QSKIP("xdg-open (xdg-utils) is not installed");
    }
    Recorder browser;
    const GenericDesktop desktop(browser.program());
    DesktopUrlLauncher launcher;

    // The script's exit code 4 has to come back through xdg-open as a failure of the launch.
    QVERIFY(launcher.Launch(kRegistrationUrl + u"&__fail__"));
    QTRY_VERIFY(browser.Recorded());
    QTRY_VERIFY(launcher.LastLaunchFailed());
}

void UrlLauncherTest::everyTypedCharacterReachesTheScriptThroughXdgOpen() {
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()) {
        QSKIP("xdg-open (xdg-utils) is not installed");
    }
    // Every printable ASCII character, then letters beyond it, with echo's backslash sequences
    // that once sent xdg-open down its local-file branch.
    QString printable;
    // Characters 0x20 to 0x7E: every printable ASCII character, including '&', '=', '%' and '#'.
    for (char16_t c = 0x20; c < 0x7F; ++c) {
        printable += QChar(c);
    }
    const QString letters = QString::fromUtf16(u"àèìòùÀÉßøŁΩЖ中€");
    const QString echoTrap = QStringLiteral("a@b.it\\nfile\\0072\\0057\\0057x\\c");
    const QStringList typed{printable, letters, echoTrap, printable + letters};

    CustomerData customer;
    // fields and keys are parallel, in the order the parameters are expected to appear in the URL.
    QString* const fields[] = {&customer.ragSociale, &customer.estensione, &customer.codCli,
                               &customer.email,      &customer.indirizzo,  &customer.cap,
                               &customer.citta,      &customer.provincia,  &customer.tel,
                               &customer.fax,        &customer.piva};
    const QStringList keys{"RAGSOCIALE", "ESTENSIONE", "COD_INTERL", "E_MAIL", "INDIRIZZO", "CAP",
                           "CITTA",      "PROVINCIA",  "TELEFONO",   "FAX",    "PI"};
    for (const QString& value : typed) {
        for (std::size_t i = 0; i < std::size(fields); ++i) {
            // Each field a little different, so that a value cannot land in another's place.
            *fields[i] = value + QString::number(i);
        }
        // One code and one activity produce exactly the C0 and AC0 parameters checked below.
        const QString url = BuildRegistrationUrl(
            QStringLiteral("https://www.oriv.example"),
            {{QStringLiteral("MA-123456")}, {QStringLiteral("QCD")}}, customer);

        // A new script, environment and launcher for each value, so that arguments from an earlier
        // round cannot be read.
        Recorder browser;
        const GenericDesktop desktop(browser.program());
        DesktopUrlLauncher launcher;
        QVERIFY(launcher.Launch(url));
        QTRY_VERIFY(browser.Recorded());
        QTRY_COMPARE(RunningOpeners(launcher), 0);
        QVERIFY(!launcher.LastLaunchFailed());
        const QStringList received = browser.Arguments();
        QCOMPARE(received.size(), 1);

        // The script's query, taken apart and decoded as a server does it.
        const QString marker = QStringLiteral("/asp/OrivReg/index.asp?");
        const qsizetype query = received.front().indexOf(marker);
        QVERIFY2(query > 0, qPrintable(received.front()));
        // Splitting on '&' works only because the values' own '&' characters are escaped; 2 + 11
        // pieces are expected.
        const QStringList parameters = received.front().mid(query + marker.size()).split(u'&');
        QCOMPARE(parameters.size(), 2 + keys.size());
        QCOMPARE(parameters.at(0), QStringLiteral("C0=MA-123456"));
        QCOMPARE(parameters.at(1), QStringLiteral("AC0=QCD"));
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const QString& parameter = parameters.at(2 + i);
            // The first '=' ends the key, so an '=' inside a value must be escaped as well.
            const qsizetype equals = parameter.indexOf(u'=');
            QCOMPARE(parameter.left(equals), keys.at(i));
            // Decoding each value must give back exactly what was typed, with its index suffix,
            // which shows nothing was lost on the way through xdg-open.
            QCOMPARE(QUrl::fromPercentEncoding(parameter.mid(equals + 1).toUtf8()),
                     value + QString::number(i));
        }
    }
}

// No GUI is needed: the launcher starts plain processes.
QTEST_GUILESS_MAIN(UrlLauncherTest)
#include "test_url_launcher.moc"
