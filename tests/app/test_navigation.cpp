/*
 * Exercises how the wizard moves between steps: clicks, accessibility presses, arrow and Alt keys,
 * Enter and Space on the button bar, and direct GoToStep calls, then checks what each step shows
 * afterwards. Most tests start a window through WizardFixture. Its fake services record message
 * prompts, answer them from a queue and collect launched browser addresses for the tests to
 * inspect. VerifyStepShown is the shared check of the step bar, the pages and the buttons for a
 * step index. Two tests build MainWindow directly from FakeServices to show that pages after the
 * first are made only once the window is shown or their step is reached.
 */
#include "keys/KeyPage.h"
#include "kit/Controls.h"
#include "rules/Catalogue.h"
#include "rules/Palette.h"
#include "rules/StepTable.h"
#include "support/MessageTexts.h"
#include "support/WizardFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// Reads the colour a caption draws its text in; the current step's caption is white and the others
// dark grey.
QColor CaptionColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

}  // namespace

class NavigationTest : public QObject {
    Q_OBJECT
private:
    // What the step bar, the pages and the buttons show on a step.
    void VerifyStepShown(WizardFixture& fixture, int step) {
        QCOMPARE(StepIndex(fixture.window().CurrentStep()), step);
        // Exactly one page is visible: the one at the step's index.
        for (int i = 0; i < kStepCount; ++i) {
            auto* page = fixture.Find(ElementName("picData", i));
            QVERIFY(page);
            QCOMPARE(page->isVisible(), i == step);
        }
        for (int i = 0; i < kStepCount - 1; ++i) {
            auto* label = fixture.Find<QLabel>(ElementName("lblStep", i));
            auto* todo = fixture.Find(ElementName("picStepNo", i));
            auto* done = fixture.Find(ElementName("picStepSi", i));
            QVERIFY(label && todo && done);
            QVERIFY(label->isVisible());
            QCOMPARE(CaptionColour(label), i == step ? palette::kWhite : palette::kDarkGrey);
            QCOMPARE(done->isVisible(), i < step);
            QCOMPARE(todo->isVisible(), i >= step);
        }
        // The last step has no row on the step bar, so its caption and both indicators stay
        // hidden.
        const int last = kStepCount - 1;
        QVERIFY(!fixture.Find(ElementName("lblStep", last))->isVisible());
        QVERIFY(!fixture.Find(ElementName("picStepNo", last))->isVisible());
        QVERIFY(!fixture.Find(ElementName("picStepSi", last))->isVisible());
        // Back appears from step 1 on and the completion button only on the last step. Next is
        // checked only on the last step, because elsewhere its visibility follows the page's
        // completeness.
        QCOMPARE(fixture.Find("imgIndietro")->isVisible(), step >= 1);
        QCOMPARE(fixture.Find("imgStampa")->isVisible(), step == last);
        QVERIFY(fixture.Find("imgEsci")->isVisible());
        if (step == last) {
            QVERIFY(!fixture.Find("imgAvanti")->isVisible());
        }
    }

private Q_SLOTS:
    void startsOnThePresentationWithTheFocusInItsText() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        VerifyStepShown(fixture, StepIndex(Step::Presentation));
        QVERIFY(fixture.Find("imgAvanti")->isVisible());
        auto* presentation = fixture.Find<QPlainTextEdit>("txtPres");
        QVERIFY(presentation);
        // Polls while events are processed, because the focus lands in the text only after the
        // window has been shown and activated.
        QTRY_COMPARE(QApplication::focusWidget(), presentation);
        QVERIFY(!fixture.window().ExitRequested());
        QVERIFY(!fixture.window().RegistrationCompleted());
    }

    void stepLabelsCarryNamesAndPageNumbers() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        const QStringList names{"Inizio registrazione",   "Selezione chiavi",
                                "Inserimento anagrafica", "Consenso dati personali",
                                "Tipo di registrazione",  "Riepilogo"};
        for (int i = 0; i < kStepCount; ++i) {
            auto* label = fixture.Find<QLabel>(ElementName("lblStep", i));
            QVERIFY(label);
            QCOMPARE(label->text(), names[i]);
            // Each caption's tag holds its step index as text, e.g. "3" for the fourth caption.
            QCOMPARE(TagOf(label), QString::number(i));
        }
    }

    void nextAndBackMoveOneStep() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        auto* next = fixture.Find<ImageButton>("imgAvanti");
        auto* back = fixture.Find<ImageButton>("imgIndietro");
        QVERIFY(next && back);
        // The check that Next runs on Presentation passes, so the step moves without any message.
        QTest::mouseClick(next, Qt::LeftButton);
        VerifyStepShown(fixture, StepIndex(Step::Keys));
        // No key yet: the key page hides Next.
        QVERIFY(!next->isVisible());
        QTest::mouseClick(back, Qt::LeftButton);
        VerifyStepShown(fixture, StepIndex(Step::Presentation));
        // No message was shown for either move.
        QVERIFY(fixture.fakes().messages.shown().empty());
    }

    void everyStepShowsItsOwnState() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        // Going from the last step down to the first shows that each step's display follows from
        // the step alone, not from arriving from the step before.
        for (int step = kStepCount - 1; step >= 0; --step) {
            fixture.window().GoToStep(static_cast<Step>(step));
            VerifyStepShown(fixture, step);
        }
    }

    // Values outside 0 to kStepCount-1, including the 16-bit extremes, are cast to Step below.
    void goToStepOutsideTheStepsChangesNothing_data() {
        QTest::addColumn<int>("target");
        QTest::newRow("-1") << -1;
        QTest::newRow("one past the last") << kStepCount;
        QTest::newRow("large") << 32767;
        QTest::newRow("very negative") << -32768;
    }
    void goToStepOutsideTheStepsChangesNothing() {
        QFETCH(int, target);
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        fixture.window().GoToStep(Step::Customer);
        // A number made into a step without being one.
        fixture.window().GoToStep(static_cast<Step>(target));
        VerifyStepShown(fixture, StepIndex(Step::Customer));
    }

    void lastStepShowsFiveDoneStepsAndTheCompletionButton() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        fixture.window().GoToStep(Step::Summary);
        // VerifyStepShown with index 5 expects the done indicators of rows 0 to 4 to show and the
        // completion button to appear.
        VerifyStepShown(fixture, StepIndex(Step::Summary));
        auto* complete = fixture.Find("imgStampa");
        auto* next = fixture.Find("imgAvanti");
        // The completion button stands right of the place of the next button.
        QCOMPARE(complete->x(), next->x() + next->width() + 5);
    }

    void hiddenButtonsDoNothing() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        auto* back = fixture.Find<ImageButton>("imgIndietro");
        QVERIFY(back && back->isHidden());
        // click() on a hidden but enabled button still emits clicked; the window's handler must
        // ignore it, so the step stays Presentation.
        back->click();
        QCOMPARE(fixture.window().CurrentStep(), Step::Presentation);

        fixture.window().GoToStep(Step::Summary);
        auto* next = fixture.Find<ImageButton>("imgAvanti");
        QVERIFY(next && next->isHidden());
        next->click();
        QCOMPARE(fixture.window().CurrentStep(), Step::Summary);
        QVERIFY(fixture.fakes().messages.shown().empty());
    }

    void imageButtonsArePressedThroughAccessibility() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        auto* next = fixture.Find<ImageButton>("imgAvanti");
        auto* back = fixture.Find<ImageButton>("imgIndietro");
        QVERIFY(next && back);
        QAccessibleInterface* nextAccessible = QAccessible::queryAccessibleInterface(next);
        QVERIFY(nextAccessible);
        QCOMPARE(nextAccessible->role(), QAccessible::Button);
        QCOMPARE(nextAccessible->text(QAccessible::Name), QStringLiteral("Fase successiva"));
        QVERIFY(nextAccessible->actionInterface());
        // The press is animated: it lands after a short timer.
        nextAccessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(fixture.window().CurrentStep(), Step::Keys);

        // Hidden, a button does nothing, also when pressed through accessibility.
        fixture.window().GoToStep(Step::Presentation);
        QVERIFY(back->isHidden());
        QAccessibleInterface* backAccessible = QAccessible::queryAccessibleInterface(back);
        QVERIFY(backAccessible && backAccessible->actionInterface());
        // The spy proves the press arrived as a clicked signal, so the unchanged step shows the
        // handler refused it rather than the press being lost.
        QSignalSpy pressed(back, &QAbstractButton::clicked);
        backAccessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Waits up to 2000 ms with the event loop running, so the animated press can land.
        QVERIFY(pressed.wait(2000));
        QCOMPARE(fixture.window().CurrentStep(), Step::Presentation);
    }

    void nextChecksTheStepAndBackNeverDoes() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        fixture.window().GoToStep(Step::Keys);
        // On refusal CanLeaveStep shows its reason and does not move the step: one Ok/Information
        // message under the window's title.
        QVERIFY(!fixture.window().CanLeaveStep(Step::Keys));
        QCOMPARE(fixture.fakes().messages.prompts(), QStringList{kNoKeySelected});
        QCOMPARE(fixture.fakes().messages.shown().front().style, (Buttons::Ok | Icon::Information));
        QCOMPARE(fixture.fakes().messages.shown().front().title, kTitle);
        QCOMPARE(fixture.window().CurrentStep(), Step::Keys);

        fixture.window().GoToStep(Step::Consent);
        auto* next = fixture.Find<ImageButton>("imgAvanti");
        QVERIFY(next);
        // Without consent Next is hidden; a forced press shows nothing and stays.
        QVERIFY(next->isHidden());
        // Calling CanLeaveStep directly still reports the missing consent; the last recorded
        // prompt is that message.
        QVERIFY(!fixture.window().CanLeaveStep(Step::Consent));
        QCOMPARE(fixture.fakes().messages.prompts().last(), kConsentNeeded);
        // Back never checks the page, so it leaves Consent even with consent still missing.
        QTest::mouseClick(fixture.Find("imgIndietro"), Qt::LeftButton);
        QCOMPARE(fixture.window().CurrentStep(), Step::Customer);
    }

    void arrowsActOnlyWhenAPictureContainerHasTheFocus() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        auto* presentation = fixture.Find<QPlainTextEdit>("txtPres");
        QVERIFY(presentation);
        presentation->setPlainText(QStringLiteral("Testo di prova"));
        presentation->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), presentation);
        // The caret starts at 0, so a Right that reaches the text moves it to 1 and leaves the
        // step alone.
        QTextCursor start = presentation->textCursor();
        start.setPosition(0);
        presentation->setTextCursor(start);
        QTest::keyClick(presentation, Qt::Key_Right);
        QCOMPARE(fixture.window().CurrentStep(), Step::Presentation);
        QCOMPARE(presentation->textCursor().position(), 1);

        auto* buttonBar = fixture.Find("picBottoni");
        QVERIFY(buttonBar);
        // With the button bar focused, the same Right acts as Next.
        buttonBar->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), buttonBar);
        QTest::keyClick(buttonBar, Qt::Key_Right);
        QCOMPARE(fixture.window().CurrentStep(), Step::Keys);
        // The key page puts the focus in its number box, where Left moves the caret.
        auto* number = fixture.Find<QLineEdit>("txtNumeroChiave");
        QVERIFY(number);
        QTRY_COMPARE(QApplication::focusWidget(), number);
        QTest::keyClick(number, Qt::Key_Left);
        QCOMPARE(fixture.window().CurrentStep(), Step::Keys);
        buttonBar->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), buttonBar);
        QTest::keyClick(buttonBar, Qt::Key_Left);
        QCOMPARE(fixture.window().CurrentStep(), Step::Presentation);
        // Left on the first step: Back is hidden, nothing happens.
        buttonBar->setFocus();
        // Back is hidden on the first step, so Left is swallowed and the step stays Presentation.
        QTest::keyClick(buttonBar, Qt::Key_Left);
        QCOMPARE(fixture.window().CurrentStep(), Step::Presentation);
    }

    void arrowsOnTheSummaryPageNavigate() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        fixture.window().GoToStep(Step::Summary);
        // The focus is on the first line of the page, never on the page itself.
        auto* summary = fixture.Find(PageName(Step::Summary));
        auto* typeLine = fixture.Find(QStringLiteral("lblTipoInvio"));
        QVERIFY(summary && typeLine);
        QTRY_COMPARE(QApplication::focusWidget(), typeLine);
        // Right does nothing on the last step, where Next is hidden; Left still goes back to
        // RegistrationType.
        QTest::keyClick(typeLine, Qt::Key_Right);
        QCOMPARE(fixture.window().CurrentStep(), Step::Summary);
        QTest::keyClick(typeLine, Qt::Key_Left);
        QCOMPARE(fixture.window().CurrentStep(), Step::RegistrationType);
    }

    void enterCompletesOnlyOnTheLastStep() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        auto* email = fixture.Find<QLineEdit>("txtEmail");
        QVERIFY(email);
        // The e-mail field is filled first; the test then requires optOnLine to be enabled.
        email->setText(QStringLiteral("mario@example.it"));
        fixture.window().GoToStep(Step::RegistrationType);
        auto* online = fixture.Find<QRadioButton>("optOnLine");
        QVERIFY(online && online->isEnabled());
        QTest::mouseClick(online, Qt::LeftButton);
        QVERIFY(online->isChecked());

        // RegistrationType is not the last step, so Return goes to the control and nothing is
        // launched.
        QTest::keyClick(online, Qt::Key_Return);
        QVERIFY(fixture.fakes().browser.launchedUrls.isEmpty());

        fixture.window().GoToStep(Step::Summary);
        // The queued No answers the question the completion asks. The launch still happens once,
        // and the window stays open on Summary.
        fixture.fakes().messages.QueueAnswer(Answer::No);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(fixture.fakes().browser.launchedUrls.size(), 1);
        QCOMPARE(fixture.window().CurrentStep(), Step::Summary);
        QVERIFY(fixture.window().isVisible());
    }

    void escapeAsksAndNoKeepsEverything() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        fixture.window().GoToStep(Step::Customer);
        auto* company = fixture.Find<QLineEdit>("txtRagSociale");
        QVERIFY(company);
        company->setFocus();
        QTest::keyClicks(company, QStringLiteral("ACME"));
        // The answer is queued before the key, so the quit question has a reply waiting when it is
        // asked.
        fixture.fakes().messages.QueueAnswer(Answer::No);
        QTest::keyClick(company, Qt::Key_Escape);
        QCOMPARE(fixture.fakes().messages.prompts(), QStringList{kQuitQuestion});
        QCOMPARE(fixture.fakes().messages.shown().front().style, (Buttons::YesNo | Icon::Question));
        QVERIFY(fixture.window().isVisible());
        // ExitRequested is set once the quit is asked, even though No keeps the window open and
        // the typed text intact.
        QVERIFY(fixture.window().ExitRequested());
        QCOMPARE(fixture.window().CurrentStep(), Step::Customer);
        QCOMPARE(company->text(), QStringLiteral("ACME"));
    }

    void onlyTheFirstPageIsMadeBeforeTheFirstFrame() {
        FakeServices fakes;
        QTemporaryDir directory;
        fakes.programDirectory = directory.path();
        // Built from FakeServices directly, with an empty temporary directory as program
        // directory, and not shown yet.
        MainWindow window(fakes.services(), kTestSiteAddress, WizardSteps());
        // Before the first show only the Presentation page's controls exist; FindControl finds
        // none from later pages.
        QVERIFY(!window.AllPagesMade());
        QVERIFY(FindControl(window, u"txtPres"));
        QVERIFY(!FindControl(window, u"txtNumeroChiave"));
        QVERIFY(!FindControl(window, u"txtEmail"));

        window.show();
        // The other pages are made after showing, once events have run, hence the polling.
        QTRY_VERIFY(window.AllPagesMade());
        // Made late, the pages still get their texts from the window's tables.
        auto* label = qobject_cast<QLabel*>(FindControl(window, u"lblCAP"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("CAP (*)"));
        auto* email = qobject_cast<QLineEdit*>(FindControl(window, u"txtEmail"));
        QVERIFY(email);
        // The buddy link between lblEmail and txtEmail is set on pages made late as well.
        QCOMPARE(qobject_cast<QLabel*>(FindControl(window, u"lblEmail"))->buddy(), email);
    }

    // Each row names a control that exists only once its step's page is made, and the caption it
    // must carry.
    void reachingAPageMakesIt_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::newRow("keys") << Step::Keys << "lblTitoloOpere"
                              << "Titolo CD-ROM";
        QTest::newRow("customer") << Step::Customer << "lblRagSociale"
                                  << "Rag. Sociale (*)";
        QTest::newRow("consent") << Step::Consent << "optPrivacySi"
                                 << "Acconsento";
        QTest::newRow("type") << Step::RegistrationType << "lblNoteOnLine"
                              << "Vi collegherà al sito www.oriv.example per la registrazione (²).";
        QTest::newRow("summary") << Step::Summary << "optStampa"
                                 << "Tramite fax";
    }
    void reachingAPageMakesIt() {
        QFETCH(Step, step);
        QFETCH(QString, control);
        QFETCH(QString, caption);
        FakeServices fakes;
        QTemporaryDir directory;
        fakes.programDirectory = directory.path();
        MainWindow window(fakes.services(), kTestSiteAddress, WizardSteps());
        // The window is never shown here, so only GoToStep can make the page.
        QVERIFY(!FindControl(window, control));
        window.GoToStep(step);
        QCOMPARE(window.CurrentStep(), step);
        QWidget* made = FindControl(window, control);
        QVERIFY(made);
        const auto* label = qobject_cast<QLabel*>(made);
        const auto* button = qobject_cast<QAbstractButton*>(made);
        QCOMPARE(label ? label->text() : button ? button->text() : QString(), caption);
        for (int i = 0; i < kStepCount; ++i) {
            QWidget* page = FindControl(window, ElementName("picData", i));
            QVERIFY(page);
            // isVisibleTo judges visibility relative to the unshown window; plain isVisible would
            // be false for every page.
            QCOMPARE(page->isVisibleTo(&window), i == StepIndex(step));
        }
    }

    // Only the page on show decides whether Next is offered.
    void nextFollowsTheCompletenessOfThePageOnShow() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        auto* next = fixture.Find<ImageButton>("imgAvanti");
        auto* yes = fixture.Find<QRadioButton>("optPrivacySi");
        auto* no = fixture.Find<QRadioButton>("optPrivacyNo");
        QVERIFY(next && yes && no);

        fixture.window().GoToStep(Step::Consent);
        QVERIFY(!next->isVisible());
        // Choosing consent shows Next at once, and withdrawing it hides Next again.
        QTest::mouseClick(yes, Qt::LeftButton);
        QVERIFY(next->isVisible());
        QTest::mouseClick(no, Qt::LeftButton);
        QVERIFY(!next->isVisible());

        // Consent given on another page's watch changes nothing there.
        fixture.window().GoToStep(Step::Keys);
        QVERIFY(!next->isVisible());
        // Consent changed while another page is on show leaves Next as that page set it.
        yes->setChecked(true);
        QVERIFY(!next->isVisible());
        fixture.window().GoToStep(Step::Presentation);
        QVERIFY(next->isVisible());
        no->setChecked(true);
        QVERIFY(next->isVisible());
        // Coming back to Consent applies the No chosen while away, so Next is hidden.
        fixture.window().GoToStep(Step::Consent);
        QVERIFY(!next->isVisible());
    }

    // Alt and the letter of Avanti, Indietro or Esci act wherever the focus is, through the
    // button's own handler: a hidden button does nothing, and the letter is never typed.
    void altKeysActFromAnywhere_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("keysListed");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<Step>("expected");
        QTest::addColumn<QStringList>("prompts");

        // keysListed keys are added before the move, typed is entered only when the control is a
        // line edit, and prompts lists the expected questions, each answered with a queued No.
        QTest::newRow("Alt+A in the presentation text")
            << Step::Presentation << 0 << "txtPres"
            << "" << int(Qt::Key_A) << Step::Keys << QStringList{};
        QTest::newRow("Alt+I in a customer field")
            << Step::Customer << 0 << "txtRagSociale"
            << "ACME" << int(Qt::Key_I) << Step::Keys << QStringList{};
        QTest::newRow("Alt+I in the key number box")
            << Step::Keys << 0 << "txtNumeroChiave"
            << "123456" << int(Qt::Key_I) << Step::Presentation << QStringList{};
        // With one key listed, Avanti is offered on Keys, so Alt+A reaches Customer.
        QTest::newRow("Alt+A in the title list")
            << Step::Keys << 1 << "cmbOpere"
            << "" << int(Qt::Key_A) << Step::Customer << QStringList{};
        // With no key listed Avanti is hidden on Keys, so Alt+A does nothing and the typed digits
        // stay.
        QTest::newRow("Alt+A with Avanti hidden does nothing")
            << Step::Keys << 0 << "txtNumeroChiave"
            << "12" << int(Qt::Key_A) << Step::Keys << QStringList{};
        QTest::newRow("Alt+I with Indietro hidden does nothing")
            << Step::Presentation << 0 << "txtPres"
            << "" << int(Qt::Key_I) << Step::Presentation << QStringList{};
        QTest::newRow("Alt+A on the summary, where Avanti is hidden, does not complete")
            << Step::Summary << 0 << "lblTipoInvio"
            << "" << int(Qt::Key_A) << Step::Summary << QStringList{};
        QTest::newRow("Alt+E in a customer field asks before quitting")
            << Step::Customer << 0 << "txtRagSociale"
            << "ACME" << int(Qt::Key_E) << Step::Customer << QStringList{kQuitQuestion};
        QTest::newRow("Alt+E in the button bar asks before quitting")
            << Step::Keys << 0 << "picBottoni"
            << "" << int(Qt::Key_E) << Step::Keys << QStringList{kQuitQuestion};
    }
    void altKeysActFromAnywhere() {
        QFETCH(Step, step);
        QFETCH(int, keysListed);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(Step, expected);
        QFETCH(QStringList, prompts);

        WizardFixture fixture;
        QVERIFY(fixture.Start());
        for (int i = 0; i < keysListed; ++i) {
            // Keys are numbered from 100001 upward, all with the first product code.
            QVERIFY(fixture.window().Keys().AddKey(QString::number(100001 + i),
                                                   ProductCodeList().at(0)));
        }
        fixture.window().GoToStep(step);
        QWidget* focus = fixture.Find(control);
        QVERIFY(focus);
        focus->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), focus);
        auto* box = qobject_cast<QLineEdit*>(focus);
        if (box) {
            QTest::keyClicks(box, typed);
            QCOMPARE(box->text(), typed);
        }
        for (int i = 0; i < prompts.size(); ++i) {
            fixture.fakes().messages.QueueAnswer(Answer::No);
        }

        // Sent with Alt to the focused control; the letter must reach the button's handler and not
        // be typed.
        QTest::keyClick(focus, Qt::Key(key), Qt::AltModifier);

        // Polled, because a press through the button is animated and lands after a timer.
        QTRY_COMPARE(fixture.fakes().messages.prompts(), prompts);
        QTRY_COMPARE(fixture.window().CurrentStep(), expected);
        QVERIFY(fixture.window().isVisible());
        // No row reaches completion, so nothing is launched.
        QVERIFY(fixture.fakes().browser.launchedUrls.isEmpty());
        if (box) {
            // Unchanged text confirms the Alt letter was not typed.
            QCOMPARE(box->text(), typed);
        }
    }

    // Screen readers read the letters as the buttons' shortcuts; the completion button has
    // none.
    void buttonsAnnounceTheirAltKeys_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("bindings");
        QTest::newRow("Avanti") << "imgAvanti" << QStringList{"Alt+A"};
        QTest::newRow("Indietro") << "imgIndietro" << QStringList{"Alt+I"};
        QTest::newRow("Esci") << "imgEsci" << QStringList{"Alt+E"};
        QTest::newRow("completion") << "imgStampa" << QStringList{};
    }
    void buttonsAnnounceTheirAltKeys() {
        QFETCH(QString, button);
        QFETCH(QStringList, bindings);
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(fixture.Find(button));
        QVERIFY(accessible && accessible->actionInterface());
        // Bindings announced for the press action; the completion button is expected to announce
        // none.
        QStringList announced = accessible->actionInterface()->keyBindingsForAction(
            QAccessibleActionInterface::pressAction());
        // A button without a shortcut gives one empty binding.
        announced.removeAll(QString());
        QCOMPARE(announced, bindings);
        // The button bar tells what its keys do.
        QAccessibleInterface* bar =
            QAccessible::queryAccessibleInterface(fixture.Find("picBottoni"));
        QVERIFY(bar);
        for (const QString& binding : bindings) {
            // The bar's accessible description must mention every binding its buttons announce.
            QVERIFY(bar->text(QAccessible::Description).contains(binding));
        }
    }

    // Enter and Space on the focused button bar press the button that leads on.
    void enterAndSpaceOnTheButtonBar_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("keysListed");
        QTest::addColumn<int>("key");
        QTest::addColumn<Step>("expected");

        QTest::newRow("Return on the first step")
            << Step::Presentation << 0 << int(Qt::Key_Return) << Step::Keys;
        QTest::newRow("Space on the first step")
            << Step::Presentation << 0 << int(Qt::Key_Space) << Step::Keys;
        // Keypad Enter arrives as Qt::Key_Enter and behaves like Return.
        QTest::newRow("keypad Enter with a key selected")
            << Step::Keys << 1 << int(Qt::Key_Enter) << Step::Customer;
        // With no key listed, Avanti is hidden on Keys, so Space is swallowed.
        QTest::newRow("Space without a selected key: Avanti is hidden")
            << Step::Keys << 0 << int(Qt::Key_Space) << Step::Keys;
        QTest::newRow("Return without consent: Avanti is hidden")
            << Step::Consent << 0 << int(Qt::Key_Return) << Step::Consent;
    }
    void enterAndSpaceOnTheButtonBar() {
        QFETCH(Step, step);
        QFETCH(int, keysListed);
        QFETCH(int, key);
        QFETCH(Step, expected);

        WizardFixture fixture;
        QVERIFY(fixture.Start());
        for (int i = 0; i < keysListed; ++i) {
            QVERIFY(fixture.window().Keys().AddKey(QString::number(100001 + i),
                                                   ProductCodeList().at(0)));
        }
        fixture.window().GoToStep(step);
        QWidget* bar = fixture.Find("picBottoni");
        QVERIFY(bar);
        bar->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), bar);
        QTest::keyClick(bar, Qt::Key(key));
        QCOMPARE(fixture.window().CurrentStep(), expected);
        // No message even where Avanti is hidden: the key is swallowed, not turned into a refused
        // Next.
        QVERIFY(fixture.fakes().messages.shown().empty());
    }

    void spaceOnTheButtonBarCompletesOnTheSummary() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        auto* email = fixture.Find<QLineEdit>("txtEmail");
        QVERIFY(email);
        email->setText(QStringLiteral("mario@example.it"));
        fixture.window().GoToStep(Step::RegistrationType);
        auto* online = fixture.Find<QRadioButton>("optOnLine");
        QVERIFY(online && online->isEnabled());
        QTest::mouseClick(online, Qt::LeftButton);
        fixture.window().GoToStep(Step::Summary);
        QWidget* bar = fixture.Find("picBottoni");
        QVERIFY(bar);
        bar->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), bar);
        fixture.fakes().messages.QueueAnswer(Answer::No);
        // On the last step Space presses the completion button: one launch and the online
        // question, answered No.
        QTest::keyClick(bar, Qt::Key_Space);
        QCOMPARE(fixture.fakes().browser.launchedUrls.size(), 1);
        QCOMPARE(fixture.fakes().messages.prompts(), QStringList{kOnLineQuestion});
        // After the No the window stays on Summary.
        QCOMPARE(fixture.window().CurrentStep(), Step::Summary);
    }
};

// Creates the QApplication needed by the widgets, focus handling and accessibility.
QTEST_MAIN(NavigationTest)
#include "test_navigation.moc"
