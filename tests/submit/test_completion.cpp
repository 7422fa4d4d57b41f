#include "BuildConfig.h"
#include "customer/CustomerPage.h"
#include "keys/KeyPage.h"
#include "kit/Controls.h"
#include "platform/Printer.h"
#include "rules/Catalogue.h"
#include "submit/Registration.h"
#include "summary/SummaryPage.h"
#include "support/MessageTexts.h"
#include "support/UserSteps.h"
#include "support/WizardFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>

Q_DECLARE_METATYPE(orivreg::PrintOutcome)

using namespace orivreg;
using namespace orivreg::testing;

namespace {

constexpr MessageStyle kQuestionStyle = Buttons::YesNo | Icon::Question;
constexpr MessageStyle kCriticalStyle = Buttons::Ok | Icon::Critical;

// The fields as the customer types them; the boxes upper-case some of them on the way in.
const std::vector<std::pair<QString, QString>> kTyped{
    {QStringLiteral("txtRagSociale"), QStringLiteral("Rossi & Figli")},
    {QStringLiteral("txtCodCli"), QStringLiteral("C/42")},
    {QStringLiteral("txtEstensione"), QStringLiteral("mario rossi")},
    {QStringLiteral("txtIndirizzo"), QStringLiteral("via dell'orso 3")},
    {QStringLiteral("txtCitta"), QStringLiteral("reggio nell'emilia")},
    {QStringLiteral("txtCAP"), QStringLiteral("42121")},
    {QStringLiteral("txtProvincia"), QStringLiteral("re")},
    {QStringLiteral("txtEmail"), QStringLiteral("mario+ordini@rossi.it")},
    {QStringLiteral("txtTel"), QStringLiteral("0522 123456")},
};

QString ProductCode() {
    return ProductCodeList().constFirst();
}

QString ExpectedUrl() {
    return u"https://www.oriv.example/home.htm?https://www.oriv.example/asp/OrivReg/index.asp?"
           u"C0=MA-123456&AC0=" +
           ProductCode() +
           u"&RAGSOCIALE=ROSSI%20%26%20FIGLI&ESTENSIONE=MARIO%20ROSSI&COD_INTERL=C%2F42"
           u"&E_MAIL=mario%2Bordini@rossi.it&INDIRIZZO=VIA%20DELL%27ORSO%203&CAP=42121"
           u"&CITTA=REGGIO%20NELL%27EMILIA&PROVINCIA=RE&TELEFONO=0522%20123456&FAX=&PI=";
}

QString PdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

QStringList Fields(const CustomerData& customer) {
    return {customer.ragSociale, customer.codCli, customer.estensione, customer.indirizzo,
            customer.citta,      customer.cap,    customer.provincia,  customer.piva,
            customer.email,      customer.tel,    customer.fax};
}

// Input as the window system brings it: through the top-level QWindow, where Qt's modality
// applies. QTest's QWidget overloads hand the event straight to the widget with
// QApplication::notify and so reach a window that a modal box blocks, which no real press can;
// its QWindow overloads go through QWindowSystemInterface, as the platform plugin does, and
// QGuiApplication drops them for a blocked window.
void UserClick(QWidget& target) {
    QWidget* topLevel = target.window();
    QTest::mouseClick(topLevel->windowHandle(), Qt::LeftButton, {},
                      target.mapTo(topLevel, target.rect().center()));
}

// What a screen reader does to press a button. Qt animates the press: the button is clicked
// when it comes up again.
void PressAccessibly(QAbstractButton& button) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
    QVERIFY(accessible && accessible->actionInterface());
    QVERIFY(accessible->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(button.isDown());
    QTRY_VERIFY(!button.isDown());
}

// Notes the time stamps of the key events that reach the application.
class KeyStamps final : public QObject {
public:
    KeyStamps() { qApp->installEventFilter(this); }
    quint64 latest = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            latest = std::max(latest, quint64(static_cast<QKeyEvent*>(event)->timestamp()));
        }
        return QObject::eventFilter(watched, event);
    }
};

// A key pressed while the window has the keyboard: it goes to the window's focused control.
// QTest stamps such keys with the time since the application started and mouse events with a
// counter of its own; under X both are server time. The box takes only input stamped after
// the latest one before it, so the mouse counter is moved past any key that got through.
void UserKey(QWidget& window, Qt::Key key) {
    KeyStamps stamps;
    QTest::keyClick(window.windowHandle(), key);
    if (stamps.latest >= quint64(QTest::lastMouseTimestamp)) {
        QTest::lastMouseTimestamp = int(stamps.latest) + 1;
    }
}

// Every real message box that comes on screen, in order; onShown runs once on each while it is
// open, so that the test can act on it as a user would.
class RealBoxes final : public QObject {
public:
    RealBoxes() {
        qApp->installEventFilter(this);
        Poll();
    }

    const QStringList& texts() const { return m_texts; }
    std::function<void(QMessageBox&, int)> onShown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                m_texts << box->text();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A fresh timer each time, so that a box opened while onShown runs is seen too: Qt does not
    // fire a timer again while its own handler runs.
    void Poll() {
        QTimer::singleShot(10, this, &RealBoxes::Poll);
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || m_handled.contains(box)) {
            return;
        }
        m_handled << box;
        if (onShown) {
            onShown(*box, int(m_handled.size()) - 1);
        }
    }

    QStringList m_texts;
    QList<QPointer<QMessageBox>> m_handled;
};

bool HasPdfTools() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

}  // namespace

class CompletionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onLineYesOpensTheRequestAndEnds();
    void onLineNoStaysWithEverythingKept();
    void onLineFailureStays_data();
    void onLineFailureStays();
    void enterOnTheSummaryCompletes();
    void hiddenButtonDoesNothing();
    void secondPressDuringAnAttemptDoesNothing_data();
    void secondPressDuringAnAttemptDoesNothing();
    void faxYesPrintsTheCardAndEnds();
    void faxCardCarriesEverySummaryLine();
    void faxCardReadsTheKeysWithoutTheSummary();
    void faxNoStays();
    void faxFailureStays_data();
    void faxFailureStays();
    void faxOutcomeIsReadAfterThePause();
    void valueBreakingItsRuleNeverLeaves_data();
    void valueBreakingItsRuleNeverLeaves();

private:
    // Types the customer's data, adds keys, chooses the way and enters the summary.
    static bool ReachSummary(WizardFixture& fixture, Way way, int keyCount = 1);
    static bool StaysOnSummary(WizardFixture& fixture);
};

bool CompletionTest::ReachSummary(WizardFixture& fixture, Way way, int keyCount) {
    if (!fixture.Start()) {
        return false;
    }
    MainWindow& window = fixture.window();
    for (int i = 0; i < keyCount; ++i) {
        if (!window.Keys().AddKey(QString::number(123456 + i), ProductCode())) {
            return false;
        }
    }
    for (const auto& [name, text] : kTyped) {
        auto* box = fixture.Find<QLineEdit>(name);
        if (!box) {
            return false;
        }
        QTest::keyClicks(box, text);
    }
    if (!ChooseWay(window, way)) {
        return false;
    }
    window.GoToStep(Step::Summary);
    return window.CurrentStep() == Step::Summary;
}

bool CompletionTest::StaysOnSummary(WizardFixture& fixture) {
    const auto* complete = fixture.Find<ImageButton>(QStringLiteral("imgStampa"));
    return fixture.window().isVisible() && fixture.window().CurrentStep() == Step::Summary &&
           complete && complete->isVisible() && !fixture.window().RegistrationCompleted();
}

void CompletionTest::onLineYesOpensTheRequestAndEnds() {
    WizardFixture fixture;
    QVERIFY(ReachSummary(fixture, Way::OnLine));
    fixture.fakes().messages.QueueAnswer(Answer::Yes);

    PressComplete(fixture.window());

    QCOMPARE(fixture.fakes().browser.launchedUrls, QStringList{ExpectedUrl()});
    QCOMPARE(fixture.fakes().clock.waits, std::vector<float>{1.0f});
    QCOMPARE(fixture.fakes().messages.prompts(), QStringList{kOnLineQuestion});
    QCOMPARE(fixture.fakes().messages.shown().front().style, kQuestionStyle);
    QCOMPARE(fixture.fakes().messages.shown().front().title,
             QStringLiteral("Registrazione nuovo utente"));
    QTRY_VERIFY(!fixture.window().isVisible());
    QVERIFY(fixture.window().RegistrationCompleted());
    QCOMPARE(fixture.fakes().printers.printedPages, 0);
}

void CompletionTest::onLineNoStaysWithEverythingKept() {
    WizardFixture fixture;
    QVERIFY(ReachSummary(fixture, Way::OnLine, 3));
    MainWindow& window = fixture.window();
    const CustomerData before = window.Customer().Data();
    const QStringList linesBefore = window.Summary().KeyLines();
    QCOMPARE(linesBefore.size(), 3);

    fixture.fakes().messages.QueueAnswer(Answer::No);
    PressComplete(fixture.window());

    QCOMPARE(fixture.fakes().messages.prompts(), QStringList{kOnLineQuestion});
    QVERIFY(StaysOnSummary(fixture));
    QCOMPARE(Fields(window.Customer().Data()), Fields(before));
    QCOMPARE(before.ragSociale, QStringLiteral("ROSSI & FIGLI"));
    QCOMPARE(window.Keys().CountSelectedKeys(), 3);
    QCOMPARE(window.Summary().KeyLines(), linesBefore);
    const QString url = fixture.fakes().browser.launchedUrls.value(0);
    QVERIFY(url.contains(u"C0=MA-123456&C1=MA-123457&C2=MA-123458&AC0="));

    // The user may try again: the request is built and opened anew.
    fixture.fakes().messages.QueueAnswer(Answer::Yes);
    PressComplete(fixture.window());
    QCOMPARE(fixture.fakes().browser.launchedUrls, (QStringList{url, url}));
    QTRY_VERIFY(!window.isVisible());
}

void CompletionTest::onLineFailureStays_data() {
    QTest::addColumn<bool>("failToStart");
    QTest::addColumn<std::vector<float>>("waits");

    QTest::newRow("opener cannot start") << true << std::vector<float>{};
    QTest::newRow("opener reports failure") << false << std::vector<float>{1.0f};
}

void CompletionTest::onLineFailureStays() {
    QFETCH(bool, failToStart);
    QFETCH(std::vector<float>, waits);

    WizardFixture fixture;
    QVERIFY(ReachSummary(fixture, Way::OnLine));
    fixture.fakes().browser.failToStart = failToStart;
    fixture.fakes().browser.reportFailureAfterStart = !failToStart;

    PressComplete(fixture.window());

    QCOMPARE(fixture.fakes().browser.launchedUrls.size(), 1);
    QCOMPARE(fixture.fakes().clock.waits, waits);
    QCOMPARE(fixture.fakes().messages.prompts(), QStringList{kOnLineFailed});
    QCOMPARE(fixture.fakes().messages.shown().front().style, kCriticalStyle);
    // The whole address goes with the failure, for the user to open in any browser.
    QCOMPARE(fixture.fakes().messages.shown().front().address, ExpectedUrl());
    QVERIFY(StaysOnSummary(fixture));
}

void CompletionTest::enterOnTheSummaryCompletes() {
    WizardFixture fixture;
    QVERIFY(ReachSummary(fixture, Way::OnLine));
    fixture.fakes().messages.QueueAnswer(Answer::Yes);
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);

    QTest::keyClick(focused, Qt::Key_Return);

    QCOMPARE(fixture.fakes().browser.launchedUrls, QStringList{ExpectedUrl()});
    QTRY_VERIFY(!fixture.window().isVisible());
}

void CompletionTest::hiddenButtonDoesNothing() {
    WizardFixture fixture;
    QVERIFY(ReachSummary(fixture, Way::OnLine));
    fixture.window().GoToStep(Step::RegistrationType);
    auto* complete = fixture.Find<ImageButton>(QStringLiteral("imgStampa"));
    QVERIFY(complete);
    QVERIFY(complete->isHidden());

    fixture.window().CompleteRegistration();
    complete->click();

    QVERIFY(fixture.fakes().browser.launchedUrls.isEmpty());
    QVERIFY(fixture.fakes().messages.shown().empty());
    QVERIFY(fixture.window().isVisible());
}

void CompletionTest::secondPressDuringAnAttemptDoesNothing_data() {
    QTest::addColumn<Way>("way");
    QTest::newRow("on line") << Way::OnLine;
    QTest::newRow("fax") << Way::Fax;
}

void CompletionTest::secondPressDuringAnAttemptDoesNothing() {
    QFETCH(Way, way);
    WizardFixture fixture(MessageBoxes::Real);
    QVERIFY(ReachSummary(fixture, way));
    MainWindow& window = fixture.window();
    auto* complete = fixture.Find<ImageButton>(QStringLiteral("imgStampa"));
    QVERIFY(complete);
    const QString question = way == Way::OnLine ? kOnLineQuestion : kPrintQuestion;
    const auto attempts = [&] {
        return way == Way::OnLine ? fixture.fakes().browser.launchedUrls.size()
                                  : qsizetype(fixture.fakes().printers.printedPages);
    };

    int pressesDuringWait = 0;
    fixture.fakes().clock.duringWait = [&] {
        if (pressesDuringWait++ == 0) {
            UserClick(*complete);
            UserKey(window, Qt::Key_Return);
        }
    };
    // While the question is open the user clicks Completa and presses Enter and Space on the
    // window behind it; then answers No on the box. Any further box is answered as told.
    RealBoxes boxes;
    int answerLater = QMessageBox::No;
    bool questionStayedOpen = false;
    qsizetype attemptsDuringQuestion = -1;
    boxes.onShown = [&](QMessageBox& box, int index) {
        // The box takes clicks once the user could read it.
        QVERIFY(QTest::qWaitFor([&box] { return TakesAnswers(box); }));
        if (index > 0) {
            UserClick(*box.button(QMessageBox::StandardButton(answerLater)));
            return;
        }
        UserClick(*complete);
        UserKey(window, Qt::Key_Return);
        UserKey(window, Qt::Key_Space);
        // An assistive tool presses the button through its accessible action, which modality
        // does not stop: the window itself must ignore it.
        PressAccessibly(*complete);
        QCoreApplication::processEvents();
        questionStayedOpen = box.isVisible();
        attemptsDuringQuestion = attempts();
        UserClick(*box.button(QMessageBox::No));
    };
    UserClick(*complete);

    QVERIFY(pressesDuringWait > 0);
    QCOMPARE(boxes.texts(), QStringList{question});
    QVERIFY(questionStayedOpen);
    QCOMPARE(attemptsDuringQuestion, 1);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(attempts(), 1);
    QCOMPARE(fixture.fakes().browser.launchedUrls.size(), way == Way::OnLine ? 1 : 0);
    QCOMPARE(fixture.fakes().printers.printedPages, way == Way::Fax ? 1 : 0);
    QCOMPARE(fixture.fakes().clock.waits.size(), std::size_t(1));
    QVERIFY(StaysOnSummary(fixture));

    // Once the attempt is over, the button works again: a second question, answered Yes.
    fixture.fakes().clock.duringWait = nullptr;
    answerLater = QMessageBox::Yes;
    UserClick(*complete);
    QCOMPARE(boxes.texts(), (QStringList{question, question}));
    QCOMPARE(attempts(), 2);
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(window.RegistrationCompleted());
}

void CompletionTest::faxYesPrintsTheCardAndEnds() {
    if (!HasPdfTools()) {
        QSKIP("pdftotext (poppler-utils) is needed to read the printed card");
    }
    WizardFixture fixture;
    QVERIFY(ReachSummary(fixture, Way::Fax));
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    fixture.fakes().printers.pdfOutputPath = directory.filePath(QStringLiteral("card.pdf"));
    fixture.fakes().messages.QueueAnswer(Answer::Yes);
    const QStringList keyLines = fixture.window().Summary().KeyLines();
    QCOMPARE(keyLines.size(), 1);

    PressComplete(fixture.window());

    QCOMPARE(fixture.fakes().printers.printedPages, 1);
    QCOMPARE(fixture.fakes().clock.waits, std::vector<float>{1.0f});
    QCOMPARE(fixture.fakes().messages.prompts(), QStringList{kPrintQuestion});
    QCOMPARE(fixture.fakes().messages.shown().front().style, kQuestionStyle);
    QVERIFY(fixture.fakes().browser.launchedUrls.isEmpty());
    QTRY_VERIFY(!fixture.window().isVisible());
    QVERIFY(fixture.window().RegistrationCompleted());

    const QString card = PdfText(fixture.fakes().printers.pdfOutputPath);
    const QStringList expected{
        u"Fax n. " + QString::fromUtf8(build::kFaxNumber),
        QStringLiteral("Rag. Sociale : ROSSI & FIGLI"),
        QStringLiteral("Nominativo: MARIO ROSSI"),
        QStringLiteral("Indirizzo : VIA DELL'ORSO 3"),
        QStringLiteral("Città : REGGIO NELL'EMILIA"),
        QStringLiteral("CAP : 42121"),
        QStringLiteral("Tel. : 0522 123456"),
        QStringLiteral("E-mail : mario+ordini@rossi.it"),
        QStringLiteral("Cod. Cli.: C/42"),
        keyLines.front(),
        QStringLiteral("Reggio Nell'Emilia, 12 dicembre 2026"),
    };
    for (const QString& text : expected) {
        QVERIFY2(card.contains(text), qPrintable(text + u" not in: " + card));
    }
}

void CompletionTest::faxCardCarriesEverySummaryLine() {
    if (!HasPdfTools()) {
        QSKIP("pdftotext (poppler-utils) is needed to read the printed card");
    }
    WizardFixture fixture;
    QVERIFY(ReachSummary(fixture, Way::Fax, 10));
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    fixture.fakes().printers.pdfOutputPath = directory.filePath(QStringLiteral("card.pdf"));
    const QStringList keyLines = fixture.window().Summary().KeyLines();
    QCOMPARE(keyLines.size(), 10);

    PressComplete(fixture.window());

    const QString card = PdfText(fixture.fakes().printers.pdfOutputPath);
    for (const QString& line : keyLines) {
        QVERIFY2(card.contains(line), qPrintable(line + u" not in: " + card));
    }
    QVERIFY(!card.contains(u"000000 - Titolo Opera"));
    QVERIFY(StaysOnSummary(fixture));
}

void CompletionTest::faxCardReadsTheKeysWithoutTheSummary() {
    if (!HasPdfTools()) {
        QSKIP("pdftotext (poppler-utils) is needed to read the printed card");
    }
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    MainWindow& window = fixture.window();
    window.GoToStep(Step::Keys);
    for (const char16_t* number : {u"123456", u"223344", u"654321"}) {
        QVERIFY(window.Keys().AddKey(QString::fromUtf16(number), ProductCode()));
    }
    auto* middle = fixture.Find<QAbstractButton>(QStringLiteral("imgSelChiave(1)"));
    QVERIFY(middle);
    QTest::mouseClick(middle, Qt::LeftButton);
    QCOMPARE(window.Keys().CountSelectedKeys(), 2);

    // The completion as the window builds it, used before the summary step was ever entered.
    Services services = fixture.fakes().services();
    Registration registration(services, QString::fromUtf8(build::kSiteAddress),
                              [&window] { return window.CollectRegistrationData(); });
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    fixture.fakes().printers.pdfOutputPath = directory.filePath(QStringLiteral("card.pdf"));
    fixture.fakes().messages.QueueAnswer(Answer::Yes);
    QVERIFY(registration.PrintRegistrationCard());
    QVERIFY(window.Summary().KeyLines().isEmpty());

    const QString card = PdfText(fixture.fakes().printers.pdfOutputPath);
    const QStringList expected{
        QStringLiteral("123456 - Guida pratica al fisco · Edizione 2024 (n.s.: MA-123456)"),
        QStringLiteral("654321 - Guida pratica al fisco · Edizione 2024 (n.s.: MA-654321)")};
    for (const QString& line : expected) {
        QVERIFY2(card.contains(line), qPrintable(line + u" not in: " + card));
    }
    QVERIFY2(!card.contains(u"223344"), qPrintable(card));
    QVERIFY(!card.contains(u"000000 - Titolo Opera"));
    QVERIFY(card.indexOf(u"MA-123456") < card.indexOf(u"MA-654321"));
}

void CompletionTest::faxNoStays() {
    WizardFixture fixture;
    QVERIFY(ReachSummary(fixture, Way::Fax));
    fixture.fakes().messages.QueueAnswer(Answer::No);

    PressComplete(fixture.window());

    QCOMPARE(fixture.fakes().printers.printedPages, 1);
    QCOMPARE(fixture.fakes().messages.prompts(), QStringList{kPrintQuestion});
    QVERIFY(StaysOnSummary(fixture));
    QCOMPARE(fixture.window().Keys().CountSelectedKeys(), 1);
    QCOMPARE(fixture.window().Customer().Data().cap, QStringLiteral("42121"));
}

void CompletionTest::faxFailureStays_data() {
    QTest::addColumn<PrintOutcome>("outcome");
    QTest::addColumn<int>("outcomeChecks");

    // The print system will not take the job: nothing to look at after the pause.
    QTest::newRow("refused") << PrintOutcome::Refused << 0;
    // It took the job and dropped it during the pause.
    QTest::newRow("aborted") << PrintOutcome::Aborted << 1;
}

void CompletionTest::faxFailureStays() {
    QFETCH(PrintOutcome, outcome);
    QFETCH(int, outcomeChecks);
    WizardFixture fixture;
    QVERIFY(ReachSummary(fixture, Way::Fax));
    const CustomerData before = fixture.window().Customer().Data();
    fixture.fakes().printers.answer = outcome;
    // The failure is read, the offer of a PDF file declined; the success question would be
    // answered Yes: a failure must never get that far.
    fixture.fakes().messages.QueueAnswer(Answer::Ok);
    fixture.fakes().messages.QueueAnswer(Answer::No);
    fixture.fakes().messages.QueueAnswer(Answer::Yes);

    PressComplete(fixture.window());

    QCOMPARE(fixture.fakes().printers.documentNames.size(), 1);
    QCOMPARE(fixture.fakes().printers.outcomeChecks, outcomeChecks);
    QCOMPARE(fixture.fakes().clock.waits, std::vector<float>{1.0f});
    QCOMPARE(fixture.fakes().messages.prompts(), (QStringList{kPrintFailed, kSaveInstead}));
    QCOMPARE(fixture.fakes().messages.shown().front().style, kCriticalStyle);
    QCOMPARE(fixture.fakes().messages.shown().front().address, QString());
    QVERIFY(fixture.fakes().saving.asked.isEmpty());
    QVERIFY(StaysOnSummary(fixture));
    QVERIFY(!fixture.window().RegistrationCompleted());
    QCOMPARE(Fields(fixture.window().Customer().Data()), Fields(before));
    QCOMPARE(fixture.window().Keys().CountSelectedKeys(), 1);
}

void CompletionTest::faxOutcomeIsReadAfterThePause() {
    WizardFixture fixture;
    QVERIFY(ReachSummary(fixture, Way::Fax));
    // The job is looked at once the pause is over, not before.
    int checksDuringWait = -1;
    fixture.fakes().clock.duringWait = [&] {
        checksDuringWait = fixture.fakes().printers.outcomeChecks;
    };
    fixture.fakes().messages.QueueAnswer(Answer::No);

    PressComplete(fixture.window());

    QCOMPARE(checksDuringWait, 0);
    QCOMPARE(fixture.fakes().printers.outcomeChecks, 1);
    QCOMPARE(fixture.fakes().messages.prompts(), QStringList{kPrintQuestion});
    QVERIFY(StaysOnSummary(fixture));
}

QTEST_MAIN(CompletionTest)
#include "test_completion.moc"

void CompletionTest::valueBreakingItsRuleNeverLeaves_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    const std::vector<std::pair<QString, QString>> broken{
        {QStringLiteral("txtCAP"), QStringLiteral("12")},
        {QStringLiteral("txtPIVA"), QStringLiteral("0123456789")},
        {QStringLiteral("txtEmail"), QStringLiteral("mario@rossi")},
        {QStringLiteral("txtTel"), QStringLiteral("0522")},
        {QStringLiteral("txtFax"), QStringLiteral("+39 0522 654321")}};
    for (const auto& [field, value] : broken) {
        QTest::addRow("on line, %s", qPrintable(field)) << Way::OnLine << field << value;
        QTest::addRow("fax, %s", qPrintable(field)) << Way::Fax << field << value;
    }
}

// Should a value that breaks its rule get past the checks of the customer step, completing
// sends and prints nothing: the user is taken back to the value and told.
void CompletionTest::valueBreakingItsRuleNeverLeaves() {
    QFETCH(Way, way);
    QFETCH(QString, field);
    QFETCH(QString, value);
    WizardFixture fixture;
    QVERIFY(ReachSummary(fixture, way));
    auto* box = fixture.Find<QLineEdit>(field);
    QVERIFY(box);
    box->setText(value);
    fixture.fakes().messages.QueueAnswer(Answer::Yes);
    PressComplete(fixture.window());
    QCoreApplication::processEvents();

    QVERIFY(fixture.fakes().browser.launchedUrls.isEmpty());
    QCOMPARE(fixture.fakes().printers.printedPages, 0);
    QVERIFY(fixture.fakes().printers.documentNames.isEmpty());
    QVERIFY(fixture.fakes().clock.waits.empty());
    QCOMPARE(fixture.fakes().messages.prompts(), QStringList{kInvalidValue});
    QCOMPARE(fixture.fakes().messages.shown().front().style, (Buttons::Ok | Icon::Information));
    QVERIFY(fixture.window().isVisible());
    QVERIFY(!fixture.window().RegistrationCompleted());
    QCOMPARE(fixture.window().CurrentStep(), Step::Customer);
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->selectedText(), value);
}
