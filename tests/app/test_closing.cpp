#include "app/Controls.h"
#include "support/WizardFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

const QString kQuitQuestion = QStringLiteral("Interrompo la procedura di registrazione?");

// An on-line registration ready to complete on the summary step.
bool PrepareOnLineCompletion(WizardFixture& fixture) {
    auto* email = fixture.Find<QLineEdit>("txtEmail");
    if (!email) {
        return false;
    }
    email->setText(QStringLiteral("mario@example.it"));
    fixture.window().GoToStep(4);
    auto* online = fixture.Find<QRadioButton>("optOnLine");
    if (!online) {
        return false;
    }
    online->click();
    fixture.window().GoToStep(5);
    return online->isChecked();
}

}  // namespace

class ClosingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void closeFromTheFrameAsks_data() {
        QTest::addColumn<int>("answerCode");
        QTest::addColumn<bool>("closes");
        QTest::newRow("yes") << answer::kYes << true;
        QTest::newRow("no") << answer::kNo << false;
        QTest::newRow("nothing shown") << answer::kNothingShown << false;
    }
    void closeFromTheFrameAsks() {
        QFETCH(int, answerCode);
        QFETCH(bool, closes);
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        fixture.window().GoToStep(3);
        fixture.fakes().messages.QueueAnswer(answerCode);
        // The window system's close request, as from the close box or Alt+F4.
        fixture.window().windowHandle()->close();
        QCOMPARE(fixture.fakes().messages.prompts(), QStringList{kQuitQuestion});
        QCOMPARE(fixture.fakes().messages.shown().front().style, 36);
        QCOMPARE(fixture.window().isVisible(), !closes);
        if (!closes) {
            QCOMPARE(fixture.window().CurrentStep(), 3);
        }
        QVERIFY(!fixture.window().ExitRequested());
    }

    void quitButtonSetsExitRequestedAndAsks() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        auto* quit = fixture.Find<ImageButton>("imgEsci");
        QVERIFY(quit);
        fixture.fakes().messages.QueueAnswer(answer::kNo);
        QTest::mouseClick(quit, Qt::LeftButton);
        QVERIFY(fixture.window().ExitRequested());
        QVERIFY(fixture.window().isVisible());
        fixture.fakes().messages.QueueAnswer(answer::kYes);
        QTest::mouseClick(quit, Qt::LeftButton);
        QCOMPARE(fixture.fakes().messages.prompts(), QStringList({kQuitQuestion, kQuitQuestion}));
        QVERIFY(!fixture.window().isVisible());
    }

    void completedRegistrationClosesWithoutAsking() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(PrepareOnLineCompletion(fixture));
        fixture.fakes().messages.QueueAnswer(answer::kYes);
        QTest::mouseClick(fixture.Find("imgStampa"), Qt::LeftButton);
        QVERIFY(fixture.window().RegistrationCompleted());
        QVERIFY(!fixture.window().isVisible());
        QCOMPARE(fixture.fakes().messages.prompts(),
                 QStringList{"La registrazione on line è stata eseguita con successo?"});
    }

    void quitAnsweredNoThenCompletionAsksAgain() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(PrepareOnLineCompletion(fixture));
        fixture.fakes().messages.QueueAnswer(answer::kNo);
        QVERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(fixture.window().ExitRequested());

        fixture.fakes().messages.QueueAnswer(answer::kYes);  // the registration succeeded
        fixture.fakes().messages.QueueAnswer(answer::kNo);   // but do not quit after all
        QTest::mouseClick(fixture.Find("imgStampa"), Qt::LeftButton);
        QCOMPARE(
            fixture.fakes().messages.prompts(),
            QStringList({kQuitQuestion, "La registrazione on line è stata eseguita con successo?",
                         kQuitQuestion}));
        QVERIFY(fixture.window().RegistrationCompleted());
        QVERIFY(fixture.window().isVisible());

        fixture.fakes().messages.QueueAnswer(answer::kYes);
        fixture.window().windowHandle()->close();
        QVERIFY(!fixture.window().isVisible());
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
        QTRY_COMPARE(fixture.window().windowState(), Qt::WindowNoState);
        QCOMPARE(fixture.window().size(), size);
    }
};

QTEST_MAIN(ClosingTest)
#include "test_closing.moc"
