// The ways on when the card cannot be printed or the browser does not start, as the X server
// delivers them: the toolkit's real save dialog answered with real key presses (xdotool), the
// real message boxes, the address copied to the real clipboard and read back with xclip. Run by
// on_x_test.sh, on Qt's X11 plugin.
#include "BuildConfig.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/SaveDialog.h"
#include "platform/UrlLauncher.h"
#include "rules/Catalogue.h"
#include "support/InputOnX.h"
#include "support/MessageTexts.h"
#include "support/ModalWatchdog.h"
#include "support/UserSteps.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// Starts reading the desktop's clipboard as another program does. The program that owns it
// serves the request from its event loop, which must keep running meanwhile.
void ReadClipboardOnX(QProcess& reader) {
    reader.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-out"});
}

QString PdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// The modal window on top, once it has the keyboard: the keys xdotool sends go to it.
template <typename T>
T* ActiveModal(const QString& name) {
    auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!modal || modal->objectName() != name || !modal->isActiveWindow()) {
        return nullptr;
    }
    return modal;
}

// A message box takes input only once it has been on screen long enough to be read: a person
// reads it first. True once the same window has been on screen for that long.
class Reader {
public:
    bool HasRead(QWidget* window) {
        if (window != m_window) {
            m_window = window;
            m_since.start();
        }
        return m_since.elapsed() >= kReadingMs;
    }

private:
    static constexpr int kReadingMs = 900;
    QPointer<QWidget> m_window;
    QElapsedTimer m_since;
};

// Steps a person takes in the modal windows that open during one press of a button, each
// once the window it waits for is on screen and has the keyboard. A step returns true when
// done; it is tried again until then.
class Person : public QObject {
public:
    using Step = std::function<bool()>;
    explicit Person(std::vector<Step> steps) : m_steps(std::move(steps)) {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_next < m_steps.size() && m_steps[m_next]()) {
                ++m_next;
                qInfo("step %d done", static_cast<int>(m_next));
            }
        });
        m_timer.start(50);
    }
    bool Done() const { return m_next == m_steps.size(); }
    std::size_t StepsDone() const { return m_next; }

private:
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    QTimer m_timer;
};

// The services of a real desktop where they matter here: message boxes, save dialog, and, as
// given, the browser launcher and the clock.
struct Desktop {
    FakeServices fakes;
    QtMessageBoxService messages;
    QtSaveDialogService saving;
    QTemporaryDir programDirectory;

    Services With(UrlLauncher& browser, Clock& clock) {
        return {messages, fakes.screen, fakes.printers,         browser,
                clock,    saving,       programDirectory.path()};
    }
};

}  // namespace

class CardFileOnXTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void noPrinterSavesThroughTheRealDialog();
    void existingFileIsNeverReplacedUnasked();
    void failedBrowserHandsOverTheAddress_data();
    void failedBrowserHandsOverTheAddress();

private:
    std::unique_ptr<QTemporaryDir> m_home;
    QByteArray m_oldHome;
    QString m_documents;
};

void CardFileOnXTest::init() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QSKIP("needs an X server: run by on_x_test.sh");
    }
    // A home of the test's own, with a Documents folder, as a desktop has it.
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    m_oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(m_home->path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->filePath(QStringLiteral(".config"))));
    m_documents = m_home->filePath(QStringLiteral("Documents"));
    QVERIFY(QDir().mkpath(m_documents));
}

void CardFileOnXTest::cleanup() {
    qputenv("HOME", m_oldHome);
    qunsetenv("XDG_CONFIG_HOME");
}

void CardFileOnXTest::noPrinterSavesThroughTheRealDialog() {
    Desktop desktop;
    desktop.fakes.printers.printerCount = 0;
    WindowOn window(desktop.With(desktop.fakes.browser, desktop.fakes.clock));
    QVERIFY(window.Start());
    const Walk walk = ReachSummary(window.window(), Way::Fax, ValidCustomerValues());
    QVERIFY2(walk, qPrintable(walk.failure));

    QString startFolder;
    QString suggestedName;
    QString question;
    const QString saved = QDir(m_documents).filePath(QStringLiteral("Scheda ORIV.pdf"));
    Reader reader;
    Person person({
        [&] {
            auto* dialog = ActiveModal<QFileDialog>(QStringLiteral("SaveDialog"));
            auto* name =
                dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!name || !name->hasFocus()) {
                return false;
            }
            startFolder = dialog->directory().absolutePath();
            suggestedName = name->text();
            // A name of the user's own, without the extension, and Enter.
            return PressOnX(QStringLiteral("ctrl+a")) && TypeOnX(QStringLiteral("Scheda ORIV")) &&
                   PressOnX(QStringLiteral("Return"));
        },
        [&] {
            auto* box = ActiveModal<QMessageBox>(QStringLiteral("MessageBox"));
            if (!box || !reader.HasRead(box)) {
                return false;
            }
            question = box->text();
            return PressOnX(QStringLiteral("Return"));  // Sì, the default
        },
    });
    const ModalWatchdog watchdog(std::chrono::seconds(30));
    PressComplete(window.window());
    QTRY_VERIFY(person.Done());

    QCOMPARE(startFolder, QDir(m_documents).absolutePath());
    QCOMPARE(suggestedName, kSuggestedCardName);
    QCOMPARE(question, kSavedQuestion.arg(saved, QString::fromUtf8(build::kFaxNumber)));
    QTRY_VERIFY(!window.window().isVisible());
    QVERIFY(window.window().RegistrationCompleted());
    const QString card = PdfText(saved);
    for (const auto& [field, value] : ValidCustomerValues()) {
        QVERIFY2(card.contains(value), qPrintable(field + u": " + value + u" not in: " + card));
    }
    QCOMPARE(QDir(m_documents).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Scheda ORIV.pdf")});
}

void CardFileOnXTest::existingFileIsNeverReplacedUnasked() {
    const QString earlier = QDir(m_documents).filePath(kSuggestedCardName);
    {
        QFile file(earlier);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a card saved before");
    }
    Desktop desktop;
    desktop.fakes.printers.printerCount = 0;
    WindowOn window(desktop.With(desktop.fakes.browser, desktop.fakes.clock));
    QVERIFY(window.Start());
    const Walk walk = ReachSummary(window.window(), Way::Fax, ValidCustomerValues());
    QVERIFY2(walk, qPrintable(walk.failure));

    QString suggestedName;
    bool askedToReplace = false;
    Reader reader;
    Person person({
        [&] {
            auto* dialog = ActiveModal<QFileDialog>(QStringLiteral("SaveDialog"));
            auto* name =
                dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!name || !name->hasFocus()) {
                return false;
            }
            suggestedName = name->text();
            // The user insists on the earlier file's name.
            return PressOnX(QStringLiteral("ctrl+a")) &&
                   TypeOnX(QStringLiteral("Scheda di registrazione OrivReg.pdf")) &&
                   PressOnX(QStringLiteral("Return"));
        },
        [&] {
            // The dialog asks before replacing; Escape answers No.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isActiveWindow() || !reader.HasRead(box)) {
                return false;
            }
            askedToReplace = true;
            return PressOnX(QStringLiteral("Escape"));
        },
        [&] {
            auto* dialog = ActiveModal<QFileDialog>(QStringLiteral("SaveDialog"));
            return dialog && PressOnX(QStringLiteral("Escape"));
        },
    });
    const ModalWatchdog watchdog(std::chrono::seconds(30));
    PressComplete(window.window());
    QTRY_VERIFY(person.Done());

    QCOMPARE(suggestedName, QStringLiteral("Scheda di registrazione OrivReg (2).pdf"));
    QVERIFY(askedToReplace);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(window.window().isVisible());
    QCOMPARE(window.window().CurrentStep(), Step::Summary);
    QFile file(earlier);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("a card saved before"));
    QCOMPARE(QDir(m_documents).entryList(QDir::Files | QDir::Hidden),
             QStringList{kSuggestedCardName});
}

void CardFileOnXTest::failedBrowserHandsOverTheAddress_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<bool>("failingOpener");
    QTest::newRow("no opener installed") << "/nonexistent/xdg-open" << false;
    // An opener that starts and says it could not open the page, as xdg-open does (status 4)
    // when the browser it starts fails.
    QTest::newRow("opener fails") << "" << true;
}

void CardFileOnXTest::failedBrowserHandsOverTheAddress() {
    QFETCH(QString, opener);
    QFETCH(bool, failingOpener);
    QTemporaryDir scripts;
    QVERIFY(scripts.isValid());
    if (failingOpener) {
        opener = scripts.filePath(QStringLiteral("xdg-open"));
        QFile script(opener);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexit 4\n");
        script.close();
        QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ExeOwner));
    }
    Desktop desktop;
    DesktopUrlLauncher launcher(opener);
    SystemClock clock;
    WindowOn window(desktop.With(launcher, clock));
    QVERIFY(window.Start());
    const Walk walk = ReachSummary(window.window(), Way::OnLine, ValidCustomerValues());
    QVERIFY2(walk, qPrintable(walk.failure));
    // Key 123456 of the catalogue's first code, and the valid customer values, escaped.
    const QString expected =
        u"https://www.oriv.example/home.htm?https://www.oriv.example/asp/OrivReg/index.asp?"
        u"C0=MA-123456&AC0=" +
        ProductCodeList().constFirst() +
        u"&RAGSOCIALE=ORIV%20SRL&ESTENSIONE=MARIO%20ROSSI&COD_INTERL=C42"
        u"&E_MAIL=mario@oriv.it&INDIRIZZO=VIA%20ROMA%201&CAP=40121&CITTA=BOLOGNA&PROVINCIA=BO"
        u"&TELEFONO=051%20123456&FAX=051%20654321&PI=01234567897";

    QString prompt;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString shownAddress;
    QString copied;
    bool stayedOpen = false;
    QMessageBox* box = nullptr;
    QProcess clipboard;
    Reader reader;
    Person person({
        [&] {
            box = ActiveModal<QMessageBox>(QStringLiteral("MessageBox"));
            auto* address =
                box ? box->findChild<QPlainTextEdit*>(QStringLiteral("MessageAddress")) : nullptr;
            auto* copy =
                box ? box->findChild<QPushButton*>(QStringLiteral("CopyAddress")) : nullptr;
            if (!address || !copy || !address->isVisible() || !copy->isVisible() ||
                !reader.HasRead(box)) {
                return false;
            }
            prompt = box->text();
            icon = box->icon();
            shownAddress = address->toPlainText();
            return ClickOnX(*copy);
        },
        [&] {
            ReadClipboardOnX(clipboard);
            return true;
        },
        [&] {
            if (clipboard.state() != QProcess::NotRunning) {
                return false;
            }
            copied = QString::fromUtf8(clipboard.readAllStandardOutput());
            stayedOpen = QApplication::activeModalWidget() == box;
            return PressOnX(QStringLiteral("Return"));
        },
    });
    const ModalWatchdog watchdog(std::chrono::seconds(30));
    PressComplete(window.window());
    QTRY_VERIFY_WITH_TIMEOUT(person.Done(), 20000);

    QCOMPARE(prompt, kOnLineFailed);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(shownAddress, expected);
    QCOMPARE(copied, expected);
    QVERIFY(stayedOpen);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(window.window().isVisible());
    QCOMPARE(window.window().CurrentStep(), Step::Summary);
}

QTEST_MAIN(CardFileOnXTest)
#include "card_file_on_x.moc"
