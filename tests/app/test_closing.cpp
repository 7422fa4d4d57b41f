/*
 * Drives the wizard window through a WizardFixture, whose fake message boxes take queued answers
 * and record each prompt shown, and whose fake clock runs a callback during a completion's pause.
 * Each test starts the wizard and brings it to a step. It queues the answers before the action
 * that shows a message, then asks to close by Escape, the quit button or the window system's close
 * request. It then checks what was asked, whether the window is still visible, and the
 * ExitRequested and RegistrationCompleted flags.
 */
#include "kit/Controls.h"
#include "support/MessageTexts.h"
#include "support/UserSteps.h"
#include "support/WizardFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// The three kinds of quit request the tests make; AskToQuitBy turns each one into input or a
// window-system request.
enum class Quit { Escape, QuitButton, CloseRequest };

// What the program asks once the registration of the way has been sent.
QString OutcomeQuestion(Way way) {
    // Any way other than OnLine expects the print question, so the Fax rows expect kPrintQuestion.
    return way == Way::OnLine ? kOnLineQuestion : kPrintQuestion;
}

// A registration of the given way ready to complete on the summary step.
bool PrepareCompletion(WizardFixture& fixture, Way way) {
    // QVERIFY can only return from a void function, so this helper reports failure as false and
    // the caller verifies it.
    auto* email = fixture.Find<QLineEdit>("txtEmail");
    if (!email) {
        return false;
    }
    // An address is typed first; the way is then chosen and the wizard jumps straight to the
    // summary.
    email->setText(QStringLiteral("mario@example.it"));
    if (!ChooseWay(fixture.window(), way)) {
        return false;
    }
    fixture.window().GoToStep(Step::Summary);
    // The jump may not land on the summary, so the step reached is checked rather than assumed.
    return fixture.window().CurrentStep() == Step::Summary;
}

// The user asks to quit in one of the ways the window offers. The close box, the window
// menu's close and Alt+F4 all reach the program as the window system's close request.
void AskToQuitBy(WizardFixture& fixture, Quit quit) {
    switch (quit) {
        case Quit::Escape:
            // Escape goes to the focused widget when there is one, else to the window, as a user's
            // key press would.
            QTest::keyClick(
                QApplication::focusWidget() ? QApplication::focusWidget() : &fixture.window(),
                Qt::Key_Escape);
            break;
        case Quit::QuitButton:
            QTest::mouseClick(fixture.Find("imgEsci"), Qt::LeftButton);
            break;
        case Quit::CloseRequest:
            // Closing the QWindow handle, rather than calling QWidget::close, goes through the
            // window system's close path.
            fixture.window().windowHandle()->close();
            break;
    }
}

}  // namespace

class ClosingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void closeFromTheFrameAsks_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("yes") << Answer::Yes << true;
        QTest::newRow("no") << Answer::No << false;
        QTest::newRow("nothing shown") << Answer::NothingShown << false;
    }
    void closeFromTheFrameAsks() {
        QFETCH(Answer, answer);
        QFETCH(bool, closes);
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        fixture.window().GoToStep(Step::Consent);
        // The answer is queued before the close, so the fake message box has it when the quit
        // question appears.
        fixture.fakes().messages.QueueAnswer(answer);
        // The window system's close request, as from the close box or Alt+F4.
        fixture.window().windowHandle()->close();
        QCOMPARE(fixture.fakes().messages.prompts(), QStringList{kQuitQuestion});
        // The quit question must show Yes and No buttons with the question icon.
        QCOMPARE(fixture.fakes().messages.shown().front().style, (Buttons::YesNo | Icon::Question));
        QCOMPARE(fixture.window().isVisible(), !closes);
        if (!closes) {
            QCOMPARE(fixture.window().CurrentStep(), Step::Consent);
        }
        // A close from the frame leaves ExitRequested clear, unlike the quit button and Escape in
        // the tests below.
        QVERIFY(!fixture.window().ExitRequested());
    }

    void quitButtonSetsExitRequestedAndAsks() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        auto* quit = fixture.Find<ImageButton>("imgEsci");
        QVERIFY(quit);
        fixture.fakes().messages.QueueAnswer(Answer::No);
        QTest::mouseClick(quit, Qt::LeftButton);
        // ExitRequested stays set after No, and the second click still asks again rather than
        // closing straight away.
        QVERIFY(fixture.window().ExitRequested());
        QVERIFY(fixture.window().isVisible());
        fixture.fakes().messages.QueueAnswer(Answer::Yes);
        QTest::mouseClick(quit, Qt::LeftButton);
        QCOMPARE(fixture.fakes().messages.prompts(), QStringList({kQuitQuestion, kQuitQuestion}));
        QVERIFY(!fixture.window().isVisible());
    }

    void completedRegistrationClosesWithoutAsking() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(PrepareCompletion(fixture, Way::OnLine));
        // This Yes answers the on-line outcome question, and the window then closes with no quit
        // question.
        fixture.fakes().messages.QueueAnswer(Answer::Yes);
        PressComplete(fixture.window());
        QVERIFY(fixture.window().RegistrationCompleted());
        QVERIFY(!fixture.window().isVisible());
        QCOMPARE(fixture.fakes().messages.prompts(), QStringList{kOnLineQuestion});
    }

    void quitAnsweredNoThenCompletionEnds() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(PrepareCompletion(fixture, Way::OnLine));
        fixture.fakes().messages.QueueAnswer(Answer::No);
        QVERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(fixture.window().ExitRequested());
        QVERIFY(fixture.window().isVisible());

        // The quit declined earlier does not turn the end of a registration into a question
        // whether to interrupt it.
        fixture.fakes().messages.QueueAnswer(Answer::Yes);  // the registration succeeded
        PressComplete(fixture.window());
        // QTRY_VERIFY keeps the event loop running while it retries, so a close that arrives later
        // still passes.
        QTRY_VERIFY(!fixture.window().isVisible());
        QCOMPARE(fixture.fakes().messages.prompts(), QStringList({kQuitQuestion, kOnLineQuestion}));
        QVERIFY(fixture.window().RegistrationCompleted());
        // No message may appear beyond the two scripted above.
        QCOMPARE(fixture.fakes().messages.unscripted(), 0);
    }

    void quittingWaitsForTheCompletionsOutcome_data() {
        QTest::addColumn<Way>("way");
        QTest::addColumn<Quit>("quit");
        QTest::newRow("on line, Escape") << Way::OnLine << Quit::Escape;
        QTest::newRow("on line, quit button") << Way::OnLine << Quit::QuitButton;
        QTest::newRow("on line, close box or Alt+F4") << Way::OnLine << Quit::CloseRequest;
        QTest::newRow("fax, Escape") << Way::Fax << Quit::Escape;
        QTest::newRow("fax, quit button") << Way::Fax << Quit::QuitButton;
        QTest::newRow("fax, close box or Alt+F4") << Way::Fax << Quit::CloseRequest;
    }
    // During the pause and while the outcome is asked, a quit request does nothing; once the
    // question is answered No, quitting asks and works as before.
    void quittingWaitsForTheCompletionsOutcome() {
        QFETCH(Way, way);
        QFETCH(Quit, quit);
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(PrepareCompletion(fixture, way));
        auto& messages = fixture.fakes().messages;
        int quitsDuringPause = 0;
        bool visibleAfterPause = false;
        // The callback runs during the completion's pause. Yes is queued first so that, were the
        // quit question shown, the window would close and visibleAfterPause would record it.
        fixture.fakes().clock.duringWait = [&] {
            messages.QueueAnswer(Answer::Yes);  // were the quit question asked, quit
            AskToQuitBy(fixture, quit);
            ++quitsDuringPause;
            visibleAfterPause = fixture.window().isVisible();
        };
        int quitsDuringQuestion = 0;
        bool visibleDuringQuestion = false;
        messages.onShow = [&](const ShownMessage& shown) {
            // Only the first message other than the quit question triggers a quit. The postfix
            // increment stops later messages from repeating it, and skipping the quit question
            // keeps a quit shown from inside it from nesting.
            if (shown.prompt != kQuitQuestion && quitsDuringQuestion++ == 0) {
                AskToQuitBy(fixture, quit);
                visibleDuringQuestion = fixture.window().isVisible();
            }
        };
        // Clearing drops what setup recorded, so the final compare sees only the messages the
        // completion showed.
        messages.Clear();
        messages.QueueAnswer(Answer::No);  // the outcome: not registered
        PressComplete(fixture.window());

        // There is exactly one quit attempt in each phase and none of them asked. The only prompt
        // is the outcome question, answered No, so the wizard stays on the summary with both flags
        // clear.
        QCOMPARE(quitsDuringPause, 1);
        QCOMPARE(quitsDuringQuestion, 1);
        QVERIFY(visibleAfterPause);
        QVERIFY(visibleDuringQuestion);
        QCOMPARE(messages.prompts(), QStringList{OutcomeQuestion(way)});
        QVERIFY(fixture.window().isVisible());
        QVERIFY(!fixture.window().ExitRequested());
        QVERIFY(!fixture.window().RegistrationCompleted());
        QCOMPARE(fixture.window().CurrentStep(), Step::Summary);

        // The hooks are removed so that the second half tests an ordinary quit after the failed
        // completion.
        fixture.fakes().clock.duringWait = nullptr;
        messages.onShow = nullptr;
        messages.Clear();
        messages.QueueAnswer(Answer::No);
        AskToQuitBy(fixture, quit);
        QCOMPARE(messages.prompts(), QStringList{kQuitQuestion});
        QVERIFY(fixture.window().isVisible());
        messages.QueueAnswer(Answer::Yes);
        AskToQuitBy(fixture, quit);
        QCOMPARE(messages.prompts(), QStringList({kQuitQuestion, kQuitQuestion}));
        QTRY_VERIFY(!fixture.window().isVisible());
    }

    void quitRequestDuringCompletionThenYesEnds_data() {
        // Reuses the same six way-and-quit rows.
        quittingWaitsForTheCompletionsOutcome_data();
    }
    // A quit request made during the pause is not remembered: after Yes the program ends
    // without asking whether to quit.
    void quitRequestDuringCompletionThenYesEnds() {
        QFETCH(Way, way);
        QFETCH(Quit, quit);
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(PrepareCompletion(fixture, way));
        auto& messages = fixture.fakes().messages;
        // The quit made during the pause has no answer queued for itself; the only Yes queued
        // answers the outcome question.
        fixture.fakes().clock.duringWait = [&] { AskToQuitBy(fixture, quit); };
        messages.Clear();
        messages.QueueAnswer(Answer::Yes);
        PressComplete(fixture.window());
        QCOMPARE(messages.prompts(), QStringList{OutcomeQuestion(way)});
        QVERIFY(fixture.window().RegistrationCompleted());
        QTRY_VERIFY(!fixture.window().isVisible());
    }

    void minimisingOrMaximisingRestoresTheNormalState_data() {
        QTest::addColumn<int>("state");
        QTest::newRow("minimized") << int(Qt::WindowMinimized);
        QTest::newRow("maximized") << int(Qt::WindowMaximized);
        QTest::newRow("full screen") << int(Qt::WindowFullScreen);
    }
    void minimisingOrMaximisingRestoresTheNormalState() {
        QFETCH(int, state);
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        const QSize size = fixture.window().size();
        fixture.window().setWindowState(Qt::WindowStates(state));
        // In each of the three cases the window must return to no state on its own and keep the
        // size it had before.
        QTRY_COMPARE(fixture.window().windowState(), Qt::WindowNoState);
        QCOMPARE(fixture.window().size(), size);
    }
};

// QTEST_MAIN builds a QApplication, which the widgets, focus and window handles need.
QTEST_MAIN(ClosingTest)
#include "test_closing.moc"
