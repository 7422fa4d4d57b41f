/*
 * Widget tests for the wizard step where the user chooses to register by fax or on line. Each test
 * builds a WizardFixture, starts it, moves the window with GoToStep and acts on controls found by
 * object name. The fixture's fakes set how many printers are reported and record every message box
 * shown. The tests cover the captions and layout, which option is offered and which earlier choice
 * is kept on each visit, when Next appears, where the focus lands, and the prompt shown when the
 * step is left without a choice.
 */
#include "kit/Controls.h"
#include "platform/MessageBox.h"
#include "summary/RegistrationTypePage.h"
#include "support/MessageTexts.h"
#include "support/WizardFixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// The controls of the step that the tests act on, all found by name.
struct TypeStep {
    // The fax option goes by the object name "optStampa".
    QRadioButton* fax = nullptr;
    QRadioButton* onLine = nullptr;
    ImageButton* next = nullptr;
    ImageButton* back = nullptr;
    PictureBox* page = nullptr;

    // Every test checks this before it touches a member, so a missing control fails the test
    // instead of being dereferenced as null.
    bool found() const { return fax && onLine && next && back && page; }
};

// The values follow the order of the fields; the page itself is looked up by the name PageName
// gives this step.
TypeStep FindTypeStep(const WizardFixture& fixture) {
    return {fixture.Find<QRadioButton>(QStringLiteral("optStampa")),
            fixture.Find<QRadioButton>(QStringLiteral("optOnLine")),
            fixture.Find<ImageButton>(QStringLiteral("imgAvanti")),
            fixture.Find<ImageButton>(QStringLiteral("imgIndietro")),
            fixture.Find<PictureBox>(PageName(Step::RegistrationType))};
}

// Returns false when the box is missing, so the caller's QVERIFY fails. setText sends no key
// events; choiceWithdrawnWhenEmailDeleted types instead.
bool SetEmail(const WizardFixture& fixture, const QString& email) {
    auto* box = fixture.Find<QLineEdit>(QStringLiteral("txtEmail"));
    if (!box) {
        return false;
    }
    box->setText(email);
    return true;
}

}  // namespace

class RegistrationTypePageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void captions();
    void layout();
    void entryRules_data();
    void entryRules();
    void choosingShowsNext_data();
    void choosingShowsNext();
    void clickingChosenOptionKeepsNext();
    void choiceKeptAcrossBackAndNext();
    void choiceWithdrawnWhenEmailDeleted();
    void cannotLeaveWithoutChoice();
    void focusGoesToFaxOption();
    void focusStaysOnPageWithoutPrinter();
    void focusGoesToOnLineWithoutPrinter();
};

// Runs right after Start, with no navigation, so it also shows that the controls exist and have
// their captions before the step is ever visited.
void RegistrationTypePageTest::captions() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    const QList<QPair<QString, QString>> expected{
        {QStringLiteral("lblSpiegazioneTipoInvio"),
         QStringLiteral("Selezionare il tipo di registrazione:")},
        {QStringLiteral("optStampa"), QStringLiteral("Tramite fax")},
        {QStringLiteral("lblNoteViaFax"),
         QStringLiteral("Stamperà il modulo sulla stampante predefinita (¹).")},
        {QStringLiteral("optOnLine"), QStringLiteral("On line")},
        {QStringLiteral("lblNoteOnLine"),
         QStringLiteral("Vi collegherà al sito www.oriv.example per la registrazione (²).")},
        {QStringLiteral("lblCondizioniViaFax"),
         QStringLiteral("(¹) È necessario avere una stampante installata.")},
        {QStringLiteral("lblCondizioniOnLine"),
         QStringLiteral("(²) È necessario essere collegati ad internet ed avere indicato "
                        "un'email.")},
    };
    for (const auto& [name, caption] : expected) {
        QWidget* control = fixture.Find(name);
        QVERIFY2(control, qPrintable(name));
        // Each control must be a direct child of the page, not of some nested container.
        QCOMPARE(control->parentWidget(), fixture.Find(PageName(Step::RegistrationType)));
        if (auto* label = qobject_cast<QLabel*>(control)) {
            QCOMPARE(label->text(), caption);
        } else {
            QCOMPARE(qobject_cast<QRadioButton*>(control)->text(), caption);
        }
    }
    const TypeStep step = FindTypeStep(fixture);
    QVERIFY(step.found());
    QVERIFY(!step.fax->isChecked());
    QVERIFY(!step.onLine->isChecked());
    QVERIFY(step.fax->toolTip().isEmpty());
    QVERIFY(step.onLine->toolTip().isEmpty());
}

// GoToStep comes first, so the page is shown and laid out before any geometry is read.
void RegistrationTypePageTest::layout() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    fixture.window().GoToStep(Step::RegistrationType);
    const TypeStep step = FindTypeStep(fixture);
    QVERIFY(step.found());
    auto* heading = fixture.Find<QLabel>(QStringLiteral("lblSpiegazioneTipoInvio"));
    auto* faxNote = fixture.Find<QLabel>(QStringLiteral("lblNoteViaFax"));
    auto* onLineNote = fixture.Find<QLabel>(QStringLiteral("lblNoteOnLine"));
    auto* faxCondition = fixture.Find<QLabel>(QStringLiteral("lblCondizioniViaFax"));
    auto* onLineCondition = fixture.Find<QLabel>(QStringLiteral("lblCondizioniOnLine"));
    QVERIFY(heading && faxNote && onLineNote && faxCondition && onLineCondition);
    const int W = step.page->width();
    const int H = step.page->height();

    for (QWidget* control : std::initializer_list<QWidget*>{
             heading, step.fax, faxNote, step.onLine, onLineNote, faxCondition, onLineCondition}) {
        QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
        // Every control must lie wholly inside the page's own rectangle.
        QVERIFY2(step.page->rect().contains(control->geometry()),
                 qPrintable(control->objectName()));
    }
    // Everything but the notes paints the page's colour behind it; the notes let it show.
    for (QWidget* control : std::initializer_list<QWidget*>{heading, step.fax, step.onLine,
                                                            faxCondition, onLineCondition}) {
        QVERIFY(control->autoFillBackground());
        QCOMPARE(control->palette().color(QPalette::Window), step.page->Background());
    }

    // The heading runs across the page at a margin of 5, in the presentation text's font.
    QCOMPARE(heading->geometry().topLeft(), QPoint(5, 5));
    QCOMPARE(heading->width(), W - 10);
    // The height must be what the text needs at that width, so a wrapped heading is neither cut
    // off nor padded.
    QCOMPARE(heading->height(), heading->heightForWidth(W - 10));
    const QWidget* presentation = fixture.Find(QStringLiteral("txtPres"));
    // The font family follows the presentation text box when there is one and falls back to
    // Liberation Sans otherwise.
    QCOMPARE(heading->font().family(),
             presentation ? presentation->font().family() : QStringLiteral("Liberation Sans"));
    QCOMPARE(heading->font().pointSizeF(), fixture.window().font().pointSizeF());

    // The options are as wide as their caption and the indicator, the fax option centred, each
    // an option's height below what precedes it, and the on-line option under the fax one.
    const QFontMetrics metrics(fixture.window().font());
    // The 20 pixels beyond the caption's advance make room for the radio indicator and its gap.
    QCOMPARE(step.fax->width(), metrics.horizontalAdvance(QStringLiteral("Tramite fax")) + 20);
    QCOMPARE(step.onLine->width(), metrics.horizontalAdvance(QStringLiteral("On line")) + 20);
    // A one-pixel tolerance allows an odd spare width: with W = 400, width 101 and x = 150, the
    // right gap is 149.
    QVERIFY(qAbs(step.fax->x() - (W - step.fax->x() - step.fax->width())) <= 1);
    // bottom() is the heading's last pixel row, so bottom() + 1 is the first row below it, and the
    // option's own height leaves a blank band that tall: heading bottom 24 and height 20 put the
    // fax option at y = 45.
    QCOMPARE(step.fax->y(), heading->geometry().bottom() + 1 + step.fax->height());
    QCOMPARE(step.onLine->x(), step.fax->x());
    QCOMPARE(step.onLine->y(), faxNote->geometry().bottom() + 1 + step.onLine->height());

    // Each note stands indented under its option and reaches to 5 pixels from the right edge.
    for (const auto& [option, note] :
         {std::pair{step.fax, faxNote}, std::pair{step.onLine, onLineNote}}) {
        // The note starts 18 pixels right of its option and 5 pixels below it. Because
        // geometry().right() is the last pixel column, right() + 1 equals W - 5 at the right
        // margin.
        QCOMPARE(note->x(), option->x() + 18);
        QCOMPARE(note->y(), option->geometry().bottom() + 1 + 5);
        QCOMPARE(note->geometry().right() + 1, W - 5);
        QCOMPARE(note->height(), note->heightForWidth(note->width()));
    }

    // The footnotes stand at the bottom, fax first, in the heading's font, with even margins.
    QCOMPARE(onLineCondition->geometry(),
             QRect(5, H - onLineCondition->height() - 5, W - 10, onLineCondition->height()));
    // The footnotes stack upward from the bottom: with H = 300 and both 30 tall, the on-line
    // footnote sits at y = 265 and the fax footnote at y = 230.
    QCOMPARE(faxCondition->geometry(), QRect(5, onLineCondition->y() - faxCondition->height() - 5,
                                             W - 10, faxCondition->height()));
    QCOMPARE(onLineCondition->font(), heading->font());
    QCOMPARE(faxCondition->font(), heading->font());
    // The on-line note must end above the first footnote, so nothing overlaps.
    QVERIFY(onLineNote->geometry().bottom() < faxCondition->y());
}

// chosenBefore is the object name of the option clicked on the first visit, or empty for no click.
// The remaining columns give the conditions on the second visit and the expected outcome.
void RegistrationTypePageTest::entryRules_data() {
    QTest::addColumn<QString>("chosenBefore");
    QTest::addColumn<QString>("email");
    QTest::addColumn<int>("printers");
    QTest::addColumn<bool>("onLineOffered");
    QTest::addColumn<bool>("faxOffered");
    QTest::addColumn<bool>("onLineChosen");
    QTest::addColumn<bool>("faxChosen");

    QTest::newRow("nothing chosen, e-mail and printer")
        << ""
        << "a@b.it" << 1 << true << true << false << false;
    QTest::newRow("nothing chosen, no e-mail, no printer")
        << ""
        << "" << 0 << false << false << false << false;
    QTest::newRow("on line kept with an e-mail") << "optOnLine"
                                                 << "a@b.it" << 0 << true << false << true << false;
    // An e-mail made only of blanks still counts as given, so the on-line choice survives.
    QTest::newRow("on line kept with a blanks-only e-mail")
        << "optOnLine"
        << "   " << 1 << true << true << true << false;
    QTest::newRow("on line withdrawn without e-mail") << "optOnLine"
                                                      << "" << 1 << false << true << false << false;
    QTest::newRow("fax kept with a printer") << "optStampa"
                                             << "" << 1 << false << true << false << true;
    // Without a printer the fax option is disabled, and an earlier fax choice is dropped even
    // though on line is offered.
    QTest::newRow("fax withdrawn without printer")
        << "optStampa"
        << "a@b.it" << 0 << true << false << false << false;
}

void RegistrationTypePageTest::entryRules() {
    QFETCH(QString, chosenBefore);
    QFETCH(QString, email);
    QFETCH(int, printers);
    QFETCH(bool, onLineOffered);
    QFETCH(bool, faxOffered);
    QFETCH(bool, onLineChosen);
    QFETCH(bool, faxChosen);

    // Every row visits the step twice, so the test shows how re-entering the step deals with a
    // choice made under other conditions.
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    const TypeStep step = FindTypeStep(fixture);
    QVERIFY(step.found());

    // A first visit with both ways available, to make the earlier choice.
    QVERIFY(SetEmail(fixture, QStringLiteral("first@visit.it")));
    // With an e-mail and a printer on the first visit, both options are enabled and either can be
    // clicked.
    fixture.fakes().printers.printerCount = 1;
    fixture.window().GoToStep(Step::RegistrationType);
    if (!chosenBefore.isEmpty()) {
        auto* option = fixture.Find<QRadioButton>(chosenBefore);
        QVERIFY(option);
        QTest::mouseClick(option, Qt::LeftButton);
        QVERIFY(option->isChecked());
    }
    // Back from this step leads to the consent step, which comes just before it.
    QTest::mouseClick(step.back, Qt::LeftButton);
    QCOMPARE(fixture.window().CurrentStep(), Step::Consent);

    // Between the visits the e-mail and printer count change to the row's values, and entering the
    // step again re-checks both.
    QVERIFY(SetEmail(fixture, email));
    fixture.fakes().printers.printerCount = printers;
    fixture.window().GoToStep(Step::RegistrationType);

    QCOMPARE(step.onLine->isEnabled(), onLineOffered);
    QCOMPARE(step.fax->isEnabled(), faxOffered);
    QCOMPARE(step.onLine->isChecked(), onLineChosen);
    QCOMPARE(step.fax->isChecked(), faxChosen);
    // Next is visible exactly when a choice survived the re-entry.
    QCOMPARE(step.next->isVisible(), onLineChosen || faxChosen);
    // The window's registration type agrees with the radio buttons.
    QCOMPARE(fixture.window().RegistrationType().OnLineChosen(), onLineChosen);
    QCOMPARE(fixture.window().RegistrationType().FaxChosen(), faxChosen);
}

void RegistrationTypePageTest::choosingShowsNext_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("caption");
    QTest::newRow("by fax") << "optStampa"
                            << "Tramite fax";
    QTest::newRow("on line") << "optOnLine"
                             << "On line";
}

// The e-mail makes on line available. The fixture's default printer count leaves fax available
// too, as the "by fax" row needs.
void RegistrationTypePageTest::choosingShowsNext() {
    QFETCH(QString, option);
    QFETCH(QString, caption);
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    QVERIFY(SetEmail(fixture, QStringLiteral("a@b.it")));
    fixture.window().GoToStep(Step::RegistrationType);
    const TypeStep step = FindTypeStep(fixture);
    QVERIFY(step.found());
    // Next is hidden until an option is chosen.
    QVERIFY(step.next->isHidden());

    auto* chosen = fixture.Find<QRadioButton>(option);
    QVERIFY(chosen);
    QTest::mouseClick(chosen, Qt::LeftButton);
    QVERIFY(chosen->isChecked());
    QVERIFY(step.next->isVisible());
    // ChosenCaption gives the caption of the option that is checked.
    QCOMPARE(fixture.window().RegistrationType().ChosenCaption(), caption);

    // The other option takes the choice over: the two exclude each other.
    QRadioButton* other = chosen == step.fax ? step.onLine : step.fax;
    QTest::mouseClick(other, Qt::LeftButton);
    QVERIFY(other->isChecked());
    QVERIFY(!chosen->isChecked());
    QVERIFY(step.next->isVisible());
}

// A second click on a checked option leaves it checked, so Next does not disappear.
void RegistrationTypePageTest::clickingChosenOptionKeepsNext() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    fixture.window().GoToStep(Step::RegistrationType);
    const TypeStep step = FindTypeStep(fixture);
    QVERIFY(step.found());
    QTest::mouseClick(step.fax, Qt::LeftButton);
    QVERIFY(step.next->isVisible());
    QTest::mouseClick(step.fax, Qt::LeftButton);
    QVERIFY(step.fax->isChecked());
    QVERIFY(step.next->isVisible());
}

void RegistrationTypePageTest::choiceKeptAcrossBackAndNext() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    fixture.window().GoToStep(Step::RegistrationType);
    const TypeStep step = FindTypeStep(fixture);
    QVERIFY(step.found());
    QTest::mouseClick(step.fax, Qt::LeftButton);

    // With a choice made, Next moves on to the summary and no message box appears.
    QTest::mouseClick(step.next, Qt::LeftButton);
    QCOMPARE(fixture.window().CurrentStep(), Step::Summary);
    QVERIFY(fixture.fakes().messages.shown().empty());
    QTest::mouseClick(step.back, Qt::LeftButton);
    QCOMPARE(fixture.window().CurrentStep(), Step::RegistrationType);
    QVERIFY(step.fax->isChecked());
    QVERIFY(step.next->isVisible());

    // Back to the consent step and forward again through its Next.
    QTest::mouseClick(step.back, Qt::LeftButton);
    QCOMPARE(fixture.window().CurrentStep(), Step::Consent);
    auto* consent = fixture.Find<QRadioButton>(QStringLiteral("optPrivacySi"));
    QVERIFY(consent);
    QTest::mouseClick(consent, Qt::LeftButton);
    QTest::mouseClick(step.next, Qt::LeftButton);
    QCOMPARE(fixture.window().CurrentStep(), Step::RegistrationType);
    QVERIFY(step.fax->isChecked());
    QVERIFY(step.next->isVisible());
}

void RegistrationTypePageTest::choiceWithdrawnWhenEmailDeleted() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    auto* email = fixture.Find<QLineEdit>(QStringLiteral("txtEmail"));
    QVERIFY(email);
    fixture.window().GoToStep(Step::Customer);
    // Real key clicks change the e-mail box the way a user would.
    QTest::keyClicks(email, QStringLiteral("mario@rossi.it"));
    QCOMPARE(email->text(), QStringLiteral("mario@rossi.it"));
    fixture.window().GoToStep(Step::RegistrationType);
    const TypeStep step = FindTypeStep(fixture);
    QVERIFY(step.found());
    QVERIFY(step.onLine->isEnabled());
    QTest::mouseClick(step.onLine, Qt::LeftButton);
    QVERIFY(step.next->isVisible());

    // Back to the customer data, where the e-mail address is deleted.
    QTest::mouseClick(step.back, Qt::LeftButton);
    // The first Back reaches consent and the second the customer step.
    QTest::mouseClick(step.back, Qt::LeftButton);
    QCOMPARE(fixture.window().CurrentStep(), Step::Customer);
    email->setFocus();
    QTest::keyClick(email, Qt::Key_End);
    for (int i = 0; i < 14; ++i) {
        QTest::keyClick(email, Qt::Key_Backspace);
    }
    QVERIFY(email->text().isEmpty());

    // Without an e-mail on line is disabled and its earlier choice is withdrawn, so no choice is
    // left.
    fixture.window().GoToStep(Step::RegistrationType);
    QVERIFY(!step.onLine->isChecked());
    QVERIFY(!step.onLine->isEnabled());
    QVERIFY(step.next->isHidden());
    QVERIFY(fixture.window().RegistrationType().ChosenCaption().isEmpty());
    // CanLeaveStep refuses and shows the no-choice prompt; the fake records exactly that one
    // prompt.
    QVERIFY(!fixture.window().CanLeaveStep(Step::RegistrationType));
    QCOMPARE(fixture.fakes().messages.prompts(), QStringList{kNoChoiceMessage});
}

void RegistrationTypePageTest::cannotLeaveWithoutChoice() {
    WizardFixture fixture;
    // The printer count is set before Start so it holds from the start; with no e-mail either,
    // neither option is enabled and the page keeps the focus.
    fixture.fakes().printers.printerCount = 0;
    QVERIFY(fixture.Start());
    fixture.window().GoToStep(Step::RegistrationType);
    const TypeStep step = FindTypeStep(fixture);
    QVERIFY(step.found());
    QVERIFY(step.next->isHidden());

    // Neither way works: Next stays hidden, and the arrow on the page does nothing.
    QCOMPARE(QApplication::focusWidget(), step.page);
    // With focus on the page, the right arrow would act as Next, but with no choice it neither
    // moves on nor shows a message.
    QTest::keyClick(step.page, Qt::Key_Right);
    QCOMPARE(fixture.window().CurrentStep(), Step::RegistrationType);
    QVERIFY(fixture.fakes().messages.shown().empty());

    QVERIFY(!fixture.window().CanLeaveStep(Step::RegistrationType));
    QCOMPARE(fixture.fakes().messages.prompts(), QStringList{kNoChoiceMessage});
    // The only message shown is an information box with an OK button, under the wizard's title.
    QCOMPARE(fixture.fakes().messages.shown().front().style, Buttons::Ok | Icon::Information);
    QCOMPARE(fixture.fakes().messages.shown().front().title,
             QStringLiteral("Registrazione nuovo utente"));
    QCOMPARE(fixture.window().CurrentStep(), Step::RegistrationType);
}

void RegistrationTypePageTest::focusGoesToFaxOption() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    fixture.window().GoToStep(Step::RegistrationType);
    const TypeStep step = FindTypeStep(fixture);
    QVERIFY(step.found());
    // QTRY_COMPARE keeps waiting while events are processed, so focus that arrives after the step
    // is shown still counts.
    QTRY_COMPARE(QApplication::focusWidget(), step.fax);

    // The focused option is chosen from the keyboard, and the arrows stay with the options.
    QTest::keyClick(step.fax, Qt::Key_Space);
    QVERIFY(step.fax->isChecked());
    QVERIFY(step.next->isVisible());
    // While an option has the focus, the arrows move between options rather than between steps.
    QTest::keyClick(step.fax, Qt::Key_Right);
    QCOMPARE(fixture.window().CurrentStep(), Step::RegistrationType);
}

void RegistrationTypePageTest::focusStaysOnPageWithoutPrinter() {
    WizardFixture fixture;
    fixture.fakes().printers.printerCount = 0;
    QVERIFY(fixture.Start());
    fixture.window().GoToStep(Step::RegistrationType);
    const TypeStep step = FindTypeStep(fixture);
    QVERIFY(step.found());
    QVERIFY(!step.fax->isEnabled());
    QCOMPARE(QApplication::focusWidget(), step.page);

    // With the focus on the page itself the arrows act as Back and Next.
    QTest::keyClick(step.page, Qt::Key_Left);
    QCOMPARE(fixture.window().CurrentStep(), Step::Consent);
}

void RegistrationTypePageTest::focusGoesToOnLineWithoutPrinter() {
    WizardFixture fixture;
    fixture.fakes().printers.printerCount = 0;
    QVERIFY(fixture.Start());
    QVERIFY(SetEmail(fixture, QStringLiteral("mario@example.it")));
    fixture.window().GoToStep(Step::RegistrationType);
    const TypeStep step = FindTypeStep(fixture);
    QVERIFY(step.found());
    QVERIFY(!step.fax->isEnabled());

    // The one way offered takes the focus, not the page; Space chooses it.
    QTRY_COMPARE(QApplication::focusWidget(), step.onLine);
    QTest::keyClick(step.onLine, Qt::Key_Space);
    QVERIFY(step.onLine->isChecked());
    QVERIFY(step.next->isVisible());
}

// Unlike the URL test, these tests create widgets, so they need a full application object.
QTEST_MAIN(RegistrationTypePageTest)
#include "test_registrationtypepage.moc"
