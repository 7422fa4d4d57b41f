// The registration card saved as a PDF file: where no printer is installed, and after a failed
// print when the user asks for it. The file is read back with pdftotext and pdfinfo.
#include "BuildConfig.h"
#include "kit/Controls.h"
#include "support/MessageTexts.h"
#include "support/UserSteps.h"
#include "support/WizardFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// Compared with the style of the shown messages: questions (saved card, save instead) use Yes/No
// with a question icon, failures (print, save) use Ok with a critical icon.
constexpr MessageStyle kQuestionStyle = Buttons::YesNo | Icon::Question;
constexpr MessageStyle kCriticalStyle = Buttons::Ok | Icon::Critical;

// The two notes the type page may show, chosen by whether any printer is installed. Both end with
// the (¹) mark that lblCondizioniViaFax explains.
const QString kSaveNote =
    QStringLiteral("Salverà il modulo in un file PDF, da stampare o inviare via fax (¹).");
const QString kPrintNote = QStringLiteral("Stamperà il modulo sulla stampante predefinita (¹).");

// A customer as typed, and every datum as the card shows it.
const FieldValues kCustomer{
    {QStringLiteral("txtRagSociale"), QStringLiteral("Tipografia Esempio")},
    {QStringLiteral("txtCodCli"), QStringLiteral("C042")},
    {QStringLiteral("txtEstensione"), QStringLiteral("anna bianchi")},
    {QStringLiteral("txtIndirizzo"), QStringLiteral("via dei mille 12")},
    {QStringLiteral("txtCitta"), QStringLiteral("san donà di piave")},
    {QStringLiteral("txtCAP"), QStringLiteral("30027")},
    {QStringLiteral("txtProvincia"), QStringLiteral("ve")},
    {QStringLiteral("txtPIVA"), QStringLiteral("01234567897")},
    {QStringLiteral("txtTel"), QStringLiteral("0421 123456")},
    {QStringLiteral("txtFax"), QStringLiteral("0421 654321")},
};
// How kCustomer reads in pdftotext output. Typed values follow their labels upper-cased ("anna
// bianchi" becomes "ANNA BIANCHI"), and the city reappears in the place line with a capital on
// each word. Only the key code of the key line is checked.
const QStringList kCardTexts{
    QStringLiteral("SCHEDA DI REGISTRAZIONE NUOVO UTENTE CD-ROM"),
    QStringLiteral("Rag. Sociale : TIPOGRAFIA ESEMPIO"),
    QStringLiteral("Nominativo: ANNA BIANCHI"),
    QStringLiteral("Indirizzo : VIA DEI MILLE 12"),
    QStringLiteral("Città : SAN DONÀ DI PIAVE"),
    QStringLiteral("CAP : 30027"),
    QStringLiteral("Provincia : VE"),
    QStringLiteral("01234567897"),
    QStringLiteral("Tel. : 0421 123456"),
    QStringLiteral("Fax: 0421 654321"),
    QStringLiteral("Cod. Cli.: C042"),
    QStringLiteral("123456 - "),
    QStringLiteral("San Donà Di Piave, 12 dicembre 2026"),
    QStringLiteral("Firma"),
};

// Reads stdout only and waits up to 30 seconds. On a timeout or a missing program it returns
// whatever was read, possibly nothing, so callers fail on the content rather than here.
QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// -layout keeps the words of a line together and simplified() collapses runs of spaces and
// newlines, so a label and its value compare as "CAP : 30027".
QString PdfText(const QString& path) {
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
        .simplified();
}

// Takes the number from pdfinfo's "Pages:" line. With no file or no such line the capture is empty
// and toInt gives 0, so QCOMPARE with 1 fails.
int PdfPages(const QString& path) {
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                   QRegularExpression::MultilineOption);
    return pages.match(Run(QStringLiteral("pdfinfo"), {path})).captured(1).toInt();
}

// One word of the page with its bounding box, as pdftotext -bbox reports it.
struct Word {
    QString text;
    QRectF box;  // points from the page's top left corner
};

// The page size and words of a read PDF; both are zero or empty when the file could not be read.
struct PdfPage {
    QSizeF size;
    std::vector<Word> words;
};

// Parses pdftotext's bounding-box output with regular expressions. The size comes from the first
// page element only, while words from every page are appended in file order.
PdfPage ReadWords(const QString& path) {
    const QString xml =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    PdfPage page;
    const QRegularExpression pageSize(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    const QRegularExpressionMatch size = pageSize.match(xml);
    page.size = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
        "([^<]*)</word>"));
    // globalMatch yields the words in output order; savedCardIsThePrintedCard relies on this order
    // when pairing the words of two files by index.
    for (auto it = word.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        page.words.push_back(
            {m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return page;
}

// Only the tests that read a saved PDF back skip without these tools; the others still run.
bool HasPdfTools() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

// The build's fax number: the second argument of kSavedQuestion and the card's "Fax n." line.
QString CardFax() {
    return QString::fromUtf8(build::kFaxNumber);
}

}  // namespace

// Each test builds its own WizardFixture and sets its fakes (printer count, the save dialog's
// answer, queued message answers) before the complete button is pressed, then checks the prompts,
// files and window state.
class CardAsPdfTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void typePageOffersFaxWithoutPrinter_data();
    void typePageOffersFaxWithoutPrinter();
    void noPrinterSavesTheCardAndEnds();
    void paperFollowsTheLocale_data();
    void paperFollowsTheLocale();
    void savedCardIsThePrintedCard();
    void suggestedNameNeverTakesAnExistingFile();
    void cancelledDialogStaysWithEverythingKept();
    void unwritableFileSaysWhyAndStays();
    void noAfterSavingStays();
    void failedPrintOffersThePdf_data();
    void failedPrintOffersThePdf();
    void printersThatChangeAfterTheTypePage_data();
    void printersThatChangeAfterTheTypePage();

private:
    // Types the customer, adds a key, chooses the fax and enters the summary.
    static bool ReachFaxSummary(WizardFixture& fixture);
    // True only while the window is visible on the summary with its imgStampa button shown and the
    // registration not completed: the state every path that does not finish must leave.
    static bool StaysOnSummary(WizardFixture& fixture);

    // Replaced by init before each test, so every test starts from an empty folder; replacing it
    // destroys and removes the previous one.
    std::unique_ptr<QTemporaryDir> m_documents;
};

void CardAsPdfTest::init() {
    m_documents = std::make_unique<QTemporaryDir>();
    QVERIFY(m_documents->isValid());
}

// Stops at the first step that fails and returns false, so the caller's QVERIFY fails there. The
// key goes in through Keys() with the first product code, while the customer is typed into the
// boxes as a user would.
bool CardAsPdfTest::ReachFaxSummary(WizardFixture& fixture) {
    if (!fixture.Start()) {
        return false;
    }
    MainWindow& window = fixture.window();
    if (!window.Keys().AddKey(QStringLiteral("123456"), ProductCodeList().constFirst())) {
        return false;
    }
    for (const auto& [name, text] : kCustomer) {
        auto* box = fixture.Find<QLineEdit>(name);
        if (!box) {
            return false;
        }
        TypeText(box, text);
    }
    if (!ChooseWay(window, Way::Fax)) {
        return false;
    }
    window.GoToStep(Step::Summary);
    // The step is read back, so a GoToStep that did not move also fails.
    return window.CurrentStep() == Step::Summary;
}

bool CardAsPdfTest::StaysOnSummary(WizardFixture& fixture) {
    const auto* complete = fixture.Find<ImageButton>(QStringLiteral("imgStampa"));
    return fixture.window().isVisible() && fixture.window().CurrentStep() == Step::Summary &&
           complete && complete->isVisible() && !fixture.window().RegistrationCompleted();
}

// Zero printers must lead to the save note, one printer to the print note.
void CardAsPdfTest::typePageOffersFaxWithoutPrinter_data() {
    QTest::addColumn<int>("printers");
    QTest::addColumn<QString>("note");
    QTest::newRow("no printer") << 0 << kSaveNote;
    QTest::newRow("a printer") << 1 << kPrintNote;
}

void CardAsPdfTest::typePageOffersFaxWithoutPrinter() {
    QFETCH(int, printers);
    QFETCH(QString, note);
    WizardFixture fixture;
    // Set before Start, so the type page sees this count on its first visit.
    fixture.fakes().printers.printerCount = printers;
    QVERIFY(fixture.Start());
    // No e-mail address: the fax is the one way, and it is always there.
    fixture.window().GoToStep(Step::RegistrationType);
    auto* fax = fixture.Find<QRadioButton>(QStringLiteral("optStampa"));
    auto* onLine = fixture.Find<QRadioButton>(QStringLiteral("optOnLine"));
    auto* faxNote = fixture.Find<QLabel>(QStringLiteral("lblNoteViaFax"));
    auto* condition = fixture.Find<QLabel>(QStringLiteral("lblCondizioniViaFax"));
    QVERIFY(fax && onLine && faxNote && condition);
    QVERIFY(fax->isEnabled());
    // The on-line option is disabled here.
    QVERIFY(!onLine->isEnabled());
    QCOMPARE(faxNote->text(), note);
    QCOMPARE(condition->text(),
             QStringLiteral("(¹) Senza una stampante installata il modulo viene salvato in un "
                            "file PDF."));
    // The note shows whole, above the on-line option.
    QVERIFY(faxNote->isVisible());
    // A label shorter than its heightForWidth would clip the wrapped note.
    QVERIFY(faxNote->height() >= faxNote->heightForWidth(faxNote->width()));
    QVERIFY(faxNote->geometry().bottom() < onLine->geometry().top());
    QVERIFY(PickWay(fixture.window(), Way::Fax));
    QVERIFY(fixture.Find<QWidget>(QStringLiteral("imgAvanti"))->isVisible());

    // A printer that comes or goes while the wizard runs changes the note on the next visit.
    fixture.window().GoToStep(Step::Customer);
    // 1 - printers flips the count: 0 becomes 1 and 1 becomes 0.
    fixture.fakes().printers.printerCount = 1 - printers;
    fixture.window().GoToStep(Step::RegistrationType);
    QCOMPARE(faxNote->text(), printers == 0 ? kPrintNote : kSaveNote);
    // The fax choice made earlier survives leaving and returning to the page.
    QVERIFY(fax->isChecked());
}

void CardAsPdfTest::noPrinterSavesTheCardAndEnds() {
    if (!HasPdfTools()) {
        QSKIP("pdftotext and pdfinfo (poppler-utils) are needed to read the saved card");
    }
    WizardFixture fixture;
    fixture.fakes().printers.printerCount = 0;
    fixture.fakes().saving.documentsFolder = m_documents->path();
    // A name with a space checks that the chosen path reaches the file unchanged.
    const QString path = m_documents->filePath(QStringLiteral("la mia scheda.pdf"));
    fixture.fakes().saving.answer = path;
    // The one answer, Yes to the saved-card question, ends the program, so the window hides.
    fixture.fakes().messages.QueueAnswer(Answer::Yes);
    QVERIFY(ReachFaxSummary(fixture));

    PressComplete(fixture.window());

    // The save dialog was proposed the suggested name in the documents folder; the path the user
    // gave is a different one.
    QCOMPARE(fixture.fakes().saving.asked, QStringList{m_documents->filePath(kSuggestedCardName)});
    QCOMPARE(fixture.fakes().saving.filters, QStringList{QStringLiteral("Documenti PDF (*.pdf)")});
    // No print job was started when no printer is installed.
    QCOMPARE(fixture.fakes().printers.documentNames, QStringList{});
    QCOMPARE(fixture.fakes().messages.prompts(),
             QStringList{kSavedQuestion.arg(QDir::toNativeSeparators(path), CardFax())});
    QCOMPARE(fixture.fakes().messages.shown().front().style, kQuestionStyle);
    QCOMPARE(fixture.fakes().messages.shown().front().title, kTitle);
    QTRY_VERIFY(!fixture.window().isVisible());
    QVERIFY(fixture.window().RegistrationCompleted());

    // The PDF holds exactly one page.
    QCOMPARE(PdfPages(path), 1);
    const QString card = PdfText(path);
    for (const QString& text : kCardTexts) {
        QVERIFY2(card.contains(text), qPrintable(text + u" not in: " + card));
    }
    QVERIFY2(card.contains(u"Fax n. " + CardFax()), qPrintable(card));
    // A key line with this text must not appear on the card.
    QVERIFY2(!card.contains(u"000000 - Titolo Opera"), qPrintable(card));
    // Nothing else was left in the folder: the file appears whole, under its name only.
    QCOMPARE(QDir(m_documents->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("la mia scheda.pdf")});
}

// Page sizes in points: A4 is 210 × 297 mm, that is 595 × 842 points; Letter is 8.5 × 11 inches,
// that is 612 × 792.
void CardAsPdfTest::paperFollowsTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QSizeF>("paper");  // points
    QTest::newRow("Italy: A4") << QLocale(QLocale::Italian, QLocale::Italy) << QSizeF(595, 842);
    QTest::newRow("Switzerland: A4")
        << QLocale(QLocale::Italian, QLocale::Switzerland) << QSizeF(595, 842);
    QTest::newRow("United States: Letter")
        << QLocale(QLocale::English, QLocale::UnitedStates) << QSizeF(612, 792);
    QTest::newRow("Canada: Letter")
        << QLocale(QLocale::French, QLocale::Canada) << QSizeF(612, 792);
    QTest::newRow("United Kingdom: A4")
        << QLocale(QLocale::English, QLocale::UnitedKingdom) << QSizeF(595, 842);
}

void CardAsPdfTest::paperFollowsTheLocale() {
    QFETCH(QLocale, locale);
    QFETCH(QSizeF, paper);
    if (!HasPdfTools()) {
        QSKIP("pdftotext and pdfinfo (poppler-utils) are needed to read the saved card");
    }
    WizardFixture fixture;
    fixture.fakes().printers.printerCount = 0;
    // The fixture clock's locale is the only thing that changes between rows.
    fixture.fakes().clock.locale = locale;
    fixture.fakes().saving.documentsFolder = m_documents->path();
    const QString path = m_documents->filePath(QStringLiteral("card.pdf"));
    fixture.fakes().saving.answer = path;
    QVERIFY(ReachFaxSummary(fixture));

    PressComplete(fixture.window());

    const PdfPage page = ReadWords(path);
    QCOMPARE(PdfPages(path), 1);
    // A tolerance of one point absorbs rounding: A4 is 595.3 × 841.9 points.
    QVERIFY2(qAbs(page.size.width() - paper.width()) < 1 &&
                 qAbs(page.size.height() - paper.height()) < 1,
             qPrintable(QStringLiteral("%1 x %2").arg(page.size.width()).arg(page.size.height())));
    // Every word inside the paper, with room for a home printer's margins.
    QVERIFY(page.words.size() > 40);
    for (const Word& word : page.words) {
        // 18 points is a quarter inch kept clear on every side.
        QVERIFY2(word.box.left() >= 18 && word.box.top() >= 18 &&
                     word.box.right() <= page.size.width() - 18 &&
                     word.box.bottom() <= page.size.height() - 18,
                 qPrintable(word.text));
    }
}

void CardAsPdfTest::savedCardIsThePrintedCard() {
    if (!HasPdfTools()) {
        QSKIP("pdftotext and pdfinfo (poppler-utils) are needed to read the saved card");
    }
    // The card printed on A4 paper that the printer reaches to its edges...
    WizardFixture printed;
    const QString printedPath = m_documents->filePath(QStringLiteral("printed.pdf"));
    // The fake printer writes its page to this PDF; 1200 dpi is the resolution the sheet is
    // rendered at.
    printed.fakes().printers.pdfOutputPath = printedPath;
    // At the resolution the print service hands the card to the print system.
    printed.fakes().printers.sheet.resolutionDpi = 1200;
    QVERIFY(ReachFaxSummary(printed));
    PressComplete(printed.window());
    // The print went through as exactly one page.
    QCOMPARE(printed.fakes().printers.printedPages, 1);

    // ...and the same data saved, without a printer.
    WizardFixture saved;
    saved.fakes().printers.printerCount = 0;
    saved.fakes().saving.documentsFolder = m_documents->path();
    const QString savedPath = m_documents->filePath(QStringLiteral("saved.pdf"));
    saved.fakes().saving.answer = savedPath;
    QVERIFY(ReachFaxSummary(saved));
    PressComplete(saved.window());

    // The same words in the same places on the card: the card only lies elsewhere on the paper.
    const PdfPage a = ReadWords(printedPath);
    const PdfPage b = ReadWords(savedPath);
    QVERIFY(a.words.size() > 40);
    QCOMPARE(b.words.size(), a.words.size());
    // The offset of the first word. Over 10 points in both directions means the saved card sits
    // further in from the paper's corner than the edge-to-edge print.
    const QPointF shift = b.words.front().box.topLeft() - a.words.front().box.topLeft();
    QVERIFY2(shift.x() > 10 && shift.y() > 10,
             qPrintable(QStringLiteral("%1, %2").arg(shift.x()).arg(shift.y())));
    for (std::size_t i = 0; i < a.words.size(); ++i) {
        QCOMPARE(b.words[i].text, a.words[i].text);
        const QRectF expected = a.words[i].box.translated(shift);
        // Every word must move by that same offset within 0.2 points, in position and in size. For
        // example, a shift of 28,28 sends a printed word at 100,200 to 128,228.
        QVERIFY2(qAbs(b.words[i].box.left() - expected.left()) < 0.2 &&
                     qAbs(b.words[i].box.top() - expected.top()) < 0.2 &&
                     qAbs(b.words[i].box.width() - expected.width()) < 0.2 &&
                     qAbs(b.words[i].box.height() - expected.height()) < 0.2,
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5, expected %6,%7 %8x%9")
                                .arg(a.words[i].text)
                                .arg(b.words[i].box.left())
                                .arg(b.words[i].box.top())
                                .arg(b.words[i].box.width())
                                .arg(b.words[i].box.height())
                                .arg(expected.left())
                                .arg(expected.top())
                                .arg(expected.width())
                                .arg(expected.height())));
    }
}

// Files already holding the suggested name and its "(2)" variant must push the proposal on to
// "(3)".
void CardAsPdfTest::suggestedNameNeverTakesAnExistingFile() {
    const QDir documents(m_documents->path());
    for (const QString& name :
         {kSuggestedCardName, QStringLiteral("Scheda di registrazione OrivReg (2).pdf")}) {
        QFile file(documents.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a card saved before");
    }
    WizardFixture fixture;
    fixture.fakes().printers.printerCount = 0;
    fixture.fakes().saving.documentsFolder = m_documents->path();
    QVERIFY(ReachFaxSummary(fixture));

    PressComplete(fixture.window());

    QCOMPARE(
        fixture.fakes().saving.asked,
        QStringList{documents.filePath(QStringLiteral("Scheda di registrazione OrivReg (3).pdf"))});
    // The earlier file keeps its content untouched.
    QFile earlier(documents.filePath(kSuggestedCardName));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("a card saved before"));
}

void CardAsPdfTest::cancelledDialogStaysWithEverythingKept() {
    WizardFixture fixture;
    fixture.fakes().printers.printerCount = 0;
    fixture.fakes().saving.documentsFolder = m_documents->path();
    // An empty answer stands for a cancelled save dialog.
    fixture.fakes().saving.answer.clear();
    QVERIFY(ReachFaxSummary(fixture));
    const QStringList before = FieldTexts(fixture.window().Customer().Data());

    PressComplete(fixture.window());

    // The dialog was asked once, and no message follows a cancel.
    QCOMPARE(fixture.fakes().saving.asked.size(), 1);
    QCOMPARE(fixture.fakes().messages.prompts(), QStringList{});
    QVERIFY(StaysOnSummary(fixture));
    QCOMPARE(FieldTexts(fixture.window().Customer().Data()), before);
    QCOMPARE(fixture.window().Keys().CountSelectedKeys(), 1);
    // Not even a partial file is left behind.
    QCOMPARE(QDir(m_documents->path()).entryList(QDir::Files | QDir::Hidden), QStringList{});

    // The user may try again.
    fixture.fakes().saving.answer = m_documents->filePath(QStringLiteral("card.pdf"));
    fixture.fakes().messages.QueueAnswer(Answer::Yes);
    PressComplete(fixture.window());
    QVERIFY(QFileInfo::exists(fixture.fakes().saving.answer));
    QTRY_VERIFY(!fixture.window().isVisible());
}

void CardAsPdfTest::unwritableFileSaysWhyAndStays() {
    // A folder that is a file: no user, root included, can write below it.
    const QString notAFolder = m_documents->filePath(QStringLiteral("not-a-folder"));
    QFile blocker(notAFolder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Opening below a regular file fails whatever the user's rights.
    const QString path = notAFolder + u"/card.pdf";

    WizardFixture fixture;
    fixture.fakes().printers.printerCount = 0;
    fixture.fakes().saving.documentsFolder = m_documents->path();
    fixture.fakes().saving.answer = path;
    // A Yes that must never be asked for: the save failed.
    fixture.fakes().messages.QueueAnswer(Answer::Ok);
    fixture.fakes().messages.QueueAnswer(Answer::Yes);
    QVERIFY(ReachFaxSummary(fixture));

    PressComplete(fixture.window());

    const QStringList prompts = fixture.fakes().messages.prompts();
    // Only the failure message is shown; the queued Yes stays unused.
    QCOMPARE(prompts.size(), 1);
    // kSaveFailed with an empty second argument gives the text that must precede the system's
    // reason.
    const QString lead = kSaveFailed.arg(QDir::toNativeSeparators(path), QString());
    QVERIFY2(prompts.front().startsWith(lead), qPrintable(prompts.front()));
    // The reason follows, in the system's words.
    QVERIFY2(prompts.front().size() > lead.size() + 3, qPrintable(prompts.front()));
    QCOMPARE(fixture.fakes().messages.shown().front().style, kCriticalStyle);
    QVERIFY(StaysOnSummary(fixture));
    // No file was created at the failing path.
    QVERIFY(!QFileInfo::exists(path));
}

void CardAsPdfTest::noAfterSavingStays() {
    WizardFixture fixture;
    fixture.fakes().printers.printerCount = 0;
    fixture.fakes().saving.documentsFolder = m_documents->path();
    const QString path = m_documents->filePath(QStringLiteral("card.pdf"));
    fixture.fakes().saving.answer = path;
    // No to the saved-card question: the file stays written but the wizard does not end.
    fixture.fakes().messages.QueueAnswer(Answer::No);
    QVERIFY(ReachFaxSummary(fixture));

    PressComplete(fixture.window());

    QCOMPARE(fixture.fakes().messages.prompts(),
             QStringList{kSavedQuestion.arg(QDir::toNativeSeparators(path), CardFax())});
    // Over 1000 bytes, so the file is a real card and not an empty file.
    QVERIFY(QFileInfo(path).size() > 1000);
    QVERIFY(StaysOnSummary(fixture));
}

// Both failure outcomes must lead to the offer; a declined offer must lead nowhere.
void CardAsPdfTest::failedPrintOffersThePdf_data() {
    QTest::addColumn<PrintOutcome>("outcome");
    QTest::addColumn<Answer>("offerAnswer");
    QTest::newRow("refused, saved") << PrintOutcome::Refused << Answer::Yes;
    QTest::newRow("aborted, saved") << PrintOutcome::Aborted << Answer::Yes;
    QTest::newRow("refused, declined") << PrintOutcome::Refused << Answer::No;
}

void CardAsPdfTest::failedPrintOffersThePdf() {
    QFETCH(PrintOutcome, outcome);
    QFETCH(Answer, offerAnswer);
    WizardFixture fixture;
    fixture.fakes().printers.answer = outcome;
    fixture.fakes().saving.documentsFolder = m_documents->path();
    const QString path = m_documents->filePath(QStringLiteral("card.pdf"));
    fixture.fakes().saving.answer = path;
    // Answers in order: Ok to the failure, then the row's answer to the offer, then Yes to the
    // saved-card question, which goes unused when the offer is declined.
    fixture.fakes().messages.QueueAnswer(Answer::Ok);
    fixture.fakes().messages.QueueAnswer(offerAnswer);
    fixture.fakes().messages.QueueAnswer(Answer::Yes);
    QVERIFY(ReachFaxSummary(fixture));

    PressComplete(fixture.window());

    const std::vector<ShownMessage>& shown = fixture.fakes().messages.shown();
    // Checked first so the indexing below stays in range.
    QVERIFY(shown.size() >= 2);
    QCOMPARE(shown[0].prompt, kPrintFailed);
    QCOMPARE(shown[0].style, kCriticalStyle);
    QCOMPARE(shown[1].prompt, kSaveInstead);
    QCOMPARE(shown[1].style, kQuestionStyle);
    if (offerAnswer == Answer::Yes) {
        QCOMPARE(fixture.fakes().saving.asked,
                 QStringList{m_documents->filePath(kSuggestedCardName)});
        QCOMPARE(fixture.fakes().messages.prompts(),
                 (QStringList{kPrintFailed, kSaveInstead,
                              kSavedQuestion.arg(QDir::toNativeSeparators(path), CardFax())}));
        QCOMPARE(PdfPages(path), 1);
        QTRY_VERIFY(!fixture.window().isVisible());
        QVERIFY(fixture.window().RegistrationCompleted());
    } else {
        QCOMPARE(fixture.fakes().messages.prompts(), (QStringList{kPrintFailed, kSaveInstead}));
        QVERIFY(fixture.fakes().saving.asked.isEmpty());
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(StaysOnSummary(fixture));
    }
}

// The type page's printer count decides the way, and the count at the end only matters when a
// print was promised.
void CardAsPdfTest::printersThatChangeAfterTheTypePage_data() {
    QTest::addColumn<int>("printersOnThePage");
    QTest::addColumn<int>("printersAtTheEnd");
    QTest::addColumn<QStringList>("prompts");  // before the saved card's question
    QTest::addColumn<int>("printAttempts");
    // The page promised a print: the print is tried, fails, and the file is offered.
    QTest::newRow("printer gone") << 1 << 0 << QStringList{kPrintFailed, kSaveInstead} << 1;
    // The page promised a file: a file it is, whatever printer came meanwhile.
    QTest::newRow("printer come") << 0 << 1 << QStringList{} << 0;
}

void CardAsPdfTest::printersThatChangeAfterTheTypePage() {
    QFETCH(int, printersOnThePage);
    QFETCH(int, printersAtTheEnd);
    QFETCH(QStringList, prompts);
    QFETCH(int, printAttempts);
    WizardFixture fixture;
    // Set before reaching the summary, so the type page sees this count; the second count is set
    // after reaching it, so only completion sees that one.
    fixture.fakes().printers.printerCount = printersOnThePage;
    fixture.fakes().saving.documentsFolder = m_documents->path();
    const QString path = m_documents->filePath(QStringLiteral("card.pdf"));
    fixture.fakes().saving.answer = path;
    QVERIFY(ReachFaxSummary(fixture));
    fixture.fakes().printers.printerCount = printersAtTheEnd;
    // Ok for the failure message and Yes for the offer to save, then No for the saved-card
    // question so the wizard stays. The "printer come" row queues only the No.
    for (qsizetype i = 0; i < prompts.size(); ++i) {
        fixture.fakes().messages.QueueAnswer(i == 0 ? Answer::Ok : Answer::Yes);
    }
    fixture.fakes().messages.QueueAnswer(Answer::No);

    PressComplete(fixture.window());

    // documentNames counts print attempts: 1 when the page promised a print, 0 when it promised a
    // file.
    QCOMPARE(fixture.fakes().printers.documentNames.size(), printAttempts);
    QCOMPARE(fixture.fakes().messages.prompts(),
             prompts + QStringList{kSavedQuestion.arg(QDir::toNativeSeparators(path), CardFax())});
    QVERIFY(QFileInfo::exists(path));
    QVERIFY(StaysOnSummary(fixture));
}

// QTEST_MAIN creates the application and runs every private slot in turn, calling init before
// each.
QTEST_MAIN(CardAsPdfTest)
#include "test_card_as_pdf.moc"
