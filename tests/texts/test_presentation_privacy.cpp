/*
 * Checks, each time on a fresh main window with fake services, that the presentation and consent
 * pages show Registrazione.txt and Privacy.txt from the program's directory in white read-only
 * boxes placed against their page. Every test writes its files before Start and then reaches the
 * widgets by their object names through the fixture. The consent tests drive the two radio buttons
 * by mouse and keyboard and follow the Next control "imgAvanti", ConsentGiven, CanLeaveStep and
 * the messages the fake box records. The last tests read the texts shipped in the source tree and
 * beside the built program.
 */
#include "kit/Controls.h"
#include "support/MessageTexts.h"
#include "support/WizardFixture.h"
#include "texts/PrivacyPage.h"
#include "texts/TextFile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <cmath>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// Centres are worked out in doubles but widget positions are whole pixels, so half a pixel is
// allowed: a half of 250.5 and a width of 100 give 75.25, which an x of 75 matches.
bool NearlyEqual(double a, double b) {
    return std::abs(a - b) <= 0.5;
}

}  // namespace

// Every slot builds its own WizardFixture, so no page state or recorded message carries from one
// test to the next.
class PresentationPrivacyTest : public QObject {
    Q_OBJECT
private:
    // A white text area that the user reads and selects but cannot change.
    void VerifyTextBox(WizardFixture& fixture, const char* frameName, const char* textName,
                       int frameHeight) {
        auto* frame = fixture.Find<PictureBox>(frameName);
        auto* text = fixture.Find<QPlainTextEdit>(textName);
        QVERIFY(frame && text);
        QWidget* page = frame->parentWidget();
        // The frame fills its page from the top-left corner across the full width; only its height
        // differs by page: the whole page for the presentation, the space above the options for
        // consent.
        QCOMPARE(frame->geometry(), QRect(0, 0, page->width(), frameHeight));
        QCOMPARE(frame->Background(), QColor(255, 255, 255));
        QCOMPARE(text->parentWidget(), frame);
        // The text sits 10 px in from the frame's left edge and fills the rest, so a frame 600
        // wide holds a text at (10, 0) of width 590, with a white margin on its left.
        QCOMPARE(text->geometry(), QRect(10, 0, frame->width() - 10, frame->height()));
        QVERIFY(text->isReadOnly());
        // Only selection by mouse and keyboard is allowed, with no editing or link flags, which
        // together with read-only keeps the text unchangeable by the user.
        QCOMPARE(text->textInteractionFlags(),
                 Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Wrapping at the widget width is what keeps the horizontal scroll bar away in
        // aLongTextWrapsAndScrolls.
        QCOMPARE(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(text->frameShape(), QFrame::NoFrame);
        // Arial, as Linux installs it: its metric-compatible stand-in, found by name.
        QCOMPARE(text->font().family(), QStringLiteral("Liberation Sans"));
        // The check above is the family asked for; QFontInfo gives the family actually matched,
        // which differs when that font is not installed.
        QCOMPARE(QFontInfo(text->font()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(text->font().pointSize(), 10);
        // The Base role is the fill behind the text itself, so it must match the white frame
        // around it.
        QCOMPARE(text->palette().color(QPalette::Base), QColor(255, 255, 255));
    }

    void ClickOption(WizardFixture& fixture, const char* name) {
        auto* option = fixture.Find<QRadioButton>(name);
        QVERIFY(option);
        // A point 8 px from the left at half the height lies on the button whatever width its
        // label gives it.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    }

private Q_SLOTS:
    // Raw bytes written to Registrazione.txt and the text the box must then show: CR LF becomes
    // LF, bytes that are not UTF-8 read as windows-1252, a UTF-8 byte-order mark is dropped, and
    // an empty file shows nothing.
    void thePresentationShowsRegistrazioneTxt_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("paragraphs with CR LF")
            << QByteArray("Benvenuto.\r\n\r\nLa registrazione ha sei passi.\r\n1. Chiavi\r\n")
            << QStringLiteral("Benvenuto.\n\nLa registrazione ha sei passi.\n1. Chiavi\n");
        QTest::newRow("windows-1252 accents")
            << QByteArray("Perch\xe9 registrarsi? Novit\xe0 e pi\xf9 assistenza \x80")
            << QStringLiteral("Perché registrarsi? Novità e più assistenza €");
        QTest::newRow("utf-8") << QByteArray("Perch\xc3\xa9 registrarsi?")
                               << QStringLiteral("Perché registrarsi?");
        QTest::newRow("utf-8 with BOM")
            << QByteArray("\xef\xbb\xbfNovit\xc3\xa0") << QStringLiteral("Novità");
        QTest::newRow("empty file") << QByteArray() << QString();
    }
    void thePresentationShowsRegistrazioneTxt() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        WizardFixture fixture;
        fixture.WriteProgramFile(QStringLiteral("Registrazione.txt"), bytes);
        QVERIFY(fixture.Start());
        auto* text = fixture.Find<QPlainTextEdit>("txtPres");
        QVERIFY(text && text->isVisible());
        QCOMPARE(text->toPlainText(), shown);
        // Each line break starts a new block, so the first row's four line feeds give five blocks,
        // the last one empty after the final break; an empty file still gives one empty block.
        QCOMPARE(text->blockCount(), static_cast<int>(shown.count(u'\n')) + 1);
    }

    // With no file written, both boxes come from missing files: they stay empty, no message box
    // appears, and consent still works.
    void missingFilesGiveEmptyWhiteAreas() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        auto* presentation = fixture.Find<QPlainTextEdit>("txtPres");
        QVERIFY(presentation);
        QCOMPARE(presentation->toPlainText(), QString());
        // With nothing beneath it, the presentation frame is as high as its whole page.
        VerifyTextBox(fixture, "picTxtPres", "txtPres",
                      fixture.Find(PageName(Step::Presentation))->height());

        fixture.window().GoToStep(Step::Consent);
        auto* privacy = fixture.Find<QPlainTextEdit>("txtPrivacy");
        QVERIFY(privacy && privacy->isVisible());
        QCOMPARE(privacy->toPlainText(), QString());
        ClickOption(fixture, "optPrivacySi");
        QVERIFY(fixture.Find("imgAvanti")->isVisible());
        // The fake box records every message shown; an empty record means a missing text is not
        // reported to the user.
        QVERIFY(fixture.fakes().messages.shown().empty());
    }

    // A directory where Privacy.txt should be reads as empty text and does not keep
    // Registrazione.txt from being read.
    void aDirectoryOfThatNameGivesAnEmptyText() {
        WizardFixture fixture;
        QVERIFY(QDir(fixture.programDirectory().path()).mkdir(QStringLiteral("Privacy.txt")));
        fixture.WriteProgramFile(QStringLiteral("Registrazione.txt"), "Benvenuto");
        QVERIFY(fixture.Start());
        QCOMPARE(fixture.Find<QPlainTextEdit>("txtPrivacy")->toPlainText(), QString());
        QCOMPARE(fixture.Find<QPlainTextEdit>("txtPres")->toPlainText(),
                 QStringLiteral("Benvenuto"));
    }

    void thePrivacyPageShowsPrivacyTxtAboveTheOptions() {
        WizardFixture fixture;
        fixture.WriteProgramFile(QStringLiteral("Privacy.txt"),
                                 "Informativa\r\n\r\nTitolare del trattamento: Oriv.\r\n");
        QVERIFY(fixture.Start());
        fixture.window().GoToStep(Step::Consent);
        auto* page = fixture.Find<PictureBox>(PageName(Step::Consent));
        auto* yes = fixture.Find<QRadioButton>("optPrivacySi");
        auto* no = fixture.Find<QRadioButton>("optPrivacyNo");
        auto* text = fixture.Find<QPlainTextEdit>("txtPrivacy");
        QVERIFY(page && yes && no && text);
        QCOMPARE(text->toPlainText(),
                 QStringLiteral("Informativa\n\nTitolare del trattamento: Oriv.\n"));
        QCOMPARE(yes->text(), QStringLiteral("Acconsento"));
        QCOMPARE(no->text(), QStringLiteral("Non acconsento"));

        // Each option is centred in its own half of the page: for a page 600 wide, a "yes" 90 wide
        // stands at x 105 and a "no" 120 wide at 300 + 90 = 390.
        const double half = page->width() / 2.0;
        // Both options stand on one row whose bottom is 5 px above the page's bottom edge.
        QCOMPARE(yes->y(), page->height() - yes->height() - 5);
        QCOMPARE(no->y(), yes->y());
        QVERIFY(NearlyEqual(yes->x(), (half - yes->width()) / 2));
        QVERIFY(NearlyEqual(no->x(), half + (half - no->width()) / 2));
        // A width below the size hint would cut off the label.
        QVERIFY(yes->width() >= yes->sizeHint().width());
        // The options take the page's colour, so no other colour shows around their labels.
        QCOMPARE(yes->palette().color(QPalette::Window), page->Background());
        QCOMPARE(no->palette().color(QPalette::Window), page->Background());
        // The text frame ends 5 px above the options, the same gap as below them.
        VerifyTextBox(fixture, "picTxtPrivacy", "txtPrivacy", yes->y() - 5);
    }

    // Sixty copies of the paragraph run far beyond the box's height; wrapping at the widget width
    // must bring a vertical scroll bar and never a horizontal one.
    void aLongTextWrapsAndScrolls() {
        WizardFixture fixture;
        QByteArray paragraph("Il titolare tratta i dati per registrare la licenza. ");
        fixture.WriteProgramFile(QStringLiteral("Privacy.txt"), paragraph.repeated(60));
        QVERIFY(fixture.Start());
        fixture.window().GoToStep(Step::Consent);
        auto* text = fixture.Find<QPlainTextEdit>("txtPrivacy");
        QVERIFY(text);
        // QTRY_VERIFY keeps processing events until the check holds, since the scroll bar may
        // appear only after a later layout pass.
        QTRY_VERIFY(text->verticalScrollBar()->isVisible());
        QVERIFY(text->verticalScrollBar()->maximum() > 0);
        QVERIFY(!text->horizontalScrollBar()->isVisible());
    }

    // The presentation text takes focus by itself after Start; typing and Delete must leave the
    // text as it was.
    void theTextCanBeSelectedButNotChanged() {
        WizardFixture fixture;
        fixture.WriteProgramFile(QStringLiteral("Registrazione.txt"), "Benvenuto");
        QVERIFY(fixture.Start());
        auto* text = fixture.Find<QPlainTextEdit>("txtPres");
        QVERIFY(text);
        QTRY_COMPARE(QApplication::focusWidget(), text);
        QTest::keyClicks(text, QStringLiteral("xyz"));
        QTest::keyClick(text, Qt::Key_Delete);
        QCOMPARE(text->toPlainText(), QStringLiteral("Benvenuto"));
        // From the cursor at the start, Ctrl+Shift+End selects to the end, so the selection is the
        // whole text.
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(text->textCursor().selectedText(), QStringLiteral("Benvenuto"));
    }

    // At first neither option is checked and Next is hidden; "yes" shows Next and sets
    // ConsentGiven, "no" hides it again, and none of this opens a message box.
    void consentButtonsShowAndHideNext() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        fixture.window().GoToStep(Step::Consent);
        auto* next = fixture.Find("imgAvanti");
        auto* yes = fixture.Find<QRadioButton>("optPrivacySi");
        auto* no = fixture.Find<QRadioButton>("optPrivacyNo");
        QVERIFY(next && yes && no);
        QVERIFY(!yes->isChecked() && !no->isChecked());
        QVERIFY(next->isHidden());
        QVERIFY(!fixture.window().Privacy().ConsentGiven());

        ClickOption(fixture, "optPrivacySi");
        QVERIFY(yes->isChecked());
        QVERIFY(next->isVisible());
        ClickOption(fixture, "optPrivacyNo");
        // The two options exclude each other, so checking "no" clears "yes".
        QVERIFY(no->isChecked() && !yes->isChecked());
        QVERIFY(next->isHidden());
        ClickOption(fixture, "optPrivacySi");
        QVERIFY(next->isVisible());
        QVERIFY(fixture.window().Privacy().ConsentGiven());
        QVERIFY(fixture.fakes().messages.shown().empty());
    }

    void theKeyboardTogglesTheConsentToo() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        fixture.window().GoToStep(Step::Consent);
        auto* yes = fixture.Find<QRadioButton>("optPrivacySi");
        auto* next = fixture.Find("imgAvanti");
        QVERIFY(yes && next);
        // The focus is set as tabbing would set it, so Space acts on this button as it does for a
        // keyboard user.
        yes->setFocus(Qt::TabFocusReason);
        QTest::keyClick(yes, Qt::Key_Space);
        QVERIFY(yes->isChecked());
        QVERIFY(next->isVisible());
    }

    // Leaving the consent step without "yes" is refused, and each refusal shows kConsentNeeded
    // with an OK button and an information icon.
    void consentIsNeededToGoOn() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        fixture.window().GoToStep(Step::Consent);
        QVERIFY(!fixture.window().CanLeaveStep(Step::Consent));
        QCOMPARE(fixture.fakes().messages.prompts(), QStringList{kConsentNeeded});
        QCOMPARE(fixture.fakes().messages.shown().front().style, (Buttons::Ok | Icon::Information));

        ClickOption(fixture, "optPrivacyNo");
        QVERIFY(!fixture.window().CanLeaveStep(Step::Consent));
        // Choosing "no" is still refused and shows the message a second time, so two have been
        // recorded.
        QCOMPARE(fixture.fakes().messages.shown().size(), size_t(2));

        ClickOption(fixture, "optPrivacySi");
        QVERIFY(fixture.window().CanLeaveStep(Step::Consent));
        // Clicking Next with consent given moves on to RegistrationType without a further message,
        // so the count stays at two.
        QTest::mouseClick(fixture.Find("imgAvanti"), Qt::LeftButton);
        QCOMPARE(fixture.window().CurrentStep(), Step::RegistrationType);
        QCOMPARE(fixture.fakes().messages.shown().size(), size_t(2));
    }

    // The choice survives leaving the page and coming back: "yes" stays checked with Next shown,
    // and after "no" Next is hidden again on return.
    void theConsentIsKeptWhenComingBack() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        fixture.window().GoToStep(Step::Consent);
        ClickOption(fixture, "optPrivacySi");
        fixture.window().GoToStep(Step::Customer);
        fixture.window().GoToStep(Step::Consent);
        QVERIFY(fixture.Find<QRadioButton>("optPrivacySi")->isChecked());
        QVERIFY(fixture.Find("imgAvanti")->isVisible());

        ClickOption(fixture, "optPrivacyNo");
        fixture.window().GoToStep(Step::Customer);
        // The consent choice governs Next only on its own page; on the customer page Next is
        // visible even after "no".
        QVERIFY(fixture.Find("imgAvanti")->isVisible());
        fixture.window().GoToStep(Step::Consent);
        QVERIFY(fixture.Find("imgAvanti")->isHidden());
    }

    // Each page, when shown, hands the focus to its text box, both at start and after moving away
    // and back.
    void thePagesHandTheirFocusToTheirText() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        auto* presentation = fixture.Find<QPlainTextEdit>("txtPres");
        auto* privacy = fixture.Find<QPlainTextEdit>("txtPrivacy");
        QVERIFY(presentation && privacy);
        QTRY_COMPARE(QApplication::focusWidget(), presentation);
        fixture.window().GoToStep(Step::Consent);
        QTRY_COMPARE(QApplication::focusWidget(), privacy);
        fixture.window().GoToStep(Step::Presentation);
        QTRY_COMPARE(QApplication::focusWidget(), presentation);
    }

    // The texts shipped with the program, as the program reads them.
    void theShippedTextsReadWhole_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mustSay");
        QTest::newRow("Registrazione.txt") << "Registrazione.txt"
                                           << "Selezione chiavi";
        QTest::newRow("Privacy.txt") << "Privacy.txt"
                                     << "\"Acconsento\"";
    }
    // Checks the shipped file's bytes, then what ReadTextFile makes of them: CR LF line ends, no
    // doubled CR and no UTF-8 byte-order mark; the text holds the expected words, no CR, no
    // replacement character and at least one accented letter, so the accents were decoded.
    void theShippedTextsReadWhole() {
        QFETCH(QString, name);
        QFETCH(QString, mustSay);
        const QString source = QStringLiteral(ORIVREG_SOURCE_DIR "/resources/texts/") + name;
        QFile file(source);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains("\r\n"));
        QVERIFY(!bytes.contains("\r\r"));
        QVERIFY(!bytes.startsWith("\xef\xbb\xbf"));
        const QString text = ReadTextFile(source);
        QVERIFY(text.contains(mustSay));
        QVERIFY(!text.contains(u'\r'));
        QVERIFY(!text.contains(QChar::ReplacementCharacter));
        QVERIFY(text.contains(u'à') || text.contains(u'è'));

        // The build puts the texts beside the program.
        const QString besideProgram =
            QFileInfo(QStringLiteral(ORIVREG_PROGRAM_PATH)).absoluteDir().filePath(name);
        // The copy beside the built program must read the same as the source, so an out-of-date
        // copy fails here.
        QCOMPARE(ReadTextFile(besideProgram), text);
    }

    // The shipped notice must not be empty, must not contain "facoltativo", and must hold
    // "Titolare", "opporti" and the label "Non acconsento" that the page's second option shows.
    void thePrivacyNoticeAsksForTheConsentItRequires() {
        const QString text =
            ReadTextFile(QStringLiteral(ORIVREG_SOURCE_DIR "/resources/texts/Privacy.txt"));
        QVERIFY(!text.isEmpty());
        QVERIFY(!text.contains(QStringLiteral("facoltativo")));
        QVERIFY(text.contains(QStringLiteral("Titolare")));
        QVERIFY(text.contains(QStringLiteral("Non acconsento")));
        QVERIFY(text.contains(QStringLiteral("opporti")));
    }
};

// QTEST_MAIN makes the QApplication these widget tests need and runs every private slot in order.
QTEST_MAIN(PresentationPrivacyTest)
#include "test_presentation_privacy.moc"
