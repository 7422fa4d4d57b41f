/*
 * Table-driven checks of ActionForKey, which maps a key code, optional modifiers and a KeyContext
 * to a KeyAction; it is called with plain values, so no widget is built. Each _data slot builds
 * its contexts from Everything() and clears a single flag, so every row differs from the all-true
 * case only in the condition it exercises. The matching slot fetches one row at a time and
 * compares the result. The second table adds a modifiers column and contexts with a sixth flag,
 * and calls the three-argument overload.
 */
#include "app/KeyPreview.h"

#include <QTest>

using namespace orivreg;

// addColumn and QFETCH store these types in data rows, which requires them to be registered with
// Qt's meta-type system.
Q_DECLARE_METATYPE(orivreg::KeyAction)
Q_DECLARE_METATYPE(orivreg::KeyContext)

namespace {

// Focus on a picture container, every button shown, on the last step.
KeyContext Everything() {
    // Every field is true, so a context that clears one flag isolates that condition from all the
    // others.
    return {true, true, true, true, true};
}

}  // namespace

class KeyPreviewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Escape always quits. Arrows navigate only when a picture container has the focus, pass on
    // inside a text, and are swallowed when their button is hidden. Return and Enter complete on
    // the last step when the completion button is shown.
    void action_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<KeyContext>("context");
        QTest::addColumn<KeyAction>("expected");

        KeyContext inText = Everything();
        inText.focusOnImageOrPicture = false;
        KeyContext noBack = Everything();
        noBack.backShown = false;
        KeyContext noNext = Everything();
        noNext.nextShown = false;
        KeyContext notLast = Everything();
        notLast.onLastStep = false;
        KeyContext noComplete = Everything();
        noComplete.completeShown = false;
        // Value-initialised, so every flag is false; Escape must still quit here.
        const KeyContext nothing{};

        QTest::newRow("Escape quits") << int(Qt::Key_Escape) << nothing << KeyAction::Quit;
        QTest::newRow("Escape in a text quits") << int(Qt::Key_Escape) << inText << KeyAction::Quit;
        QTest::newRow("Left goes back") << int(Qt::Key_Left) << Everything() << KeyAction::Back;
        QTest::newRow("Left in a text moves the caret")
            << int(Qt::Key_Left) << inText << KeyAction::PassOn;
        QTest::newRow("Left without Back does nothing")
            << int(Qt::Key_Left) << noBack << KeyAction::Swallow;
        QTest::newRow("Right goes on") << int(Qt::Key_Right) << Everything() << KeyAction::Next;
        QTest::newRow("Right in a text moves the caret")
            << int(Qt::Key_Right) << inText << KeyAction::PassOn;
        QTest::newRow("Right without Next does nothing")
            << int(Qt::Key_Right) << noNext << KeyAction::Swallow;
        QTest::newRow("Return completes")
            << int(Qt::Key_Return) << Everything() << KeyAction::Complete;
        // Enter completes even from a text, unlike the arrows: focus does not gate completion,
        // only the step and the button do.
        QTest::newRow("Enter completes from a text")
            << int(Qt::Key_Enter) << inText << KeyAction::Complete;
        QTest::newRow("Return before the last step")
            << int(Qt::Key_Return) << notLast << KeyAction::PassOn;
        QTest::newRow("Return without the completion button")
            << int(Qt::Key_Return) << noComplete << KeyAction::PassOn;
        // Keys with no mapping pass on even when every flag is set.
        QTest::newRow("Space") << int(Qt::Key_Space) << Everything() << KeyAction::PassOn;
        QTest::newRow("Up") << int(Qt::Key_Up) << Everything() << KeyAction::PassOn;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << Everything() << KeyAction::PassOn;
    }
    // Runs once per row of action_data; each QFETCH name must match a column name declared there.
    void action() {
        QFETCH(int, key);
        QFETCH(KeyContext, context);
        QFETCH(KeyAction, expected);
        QCOMPARE(ActionForKey(key, context), expected);
    }

    // Alt with the navigation buttons' letters, from anywhere; Enter and Space on the button bar.
    void actionWithModifiersAndOnTheBar_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<KeyContext>("context");
        QTest::addColumn<KeyAction>("expected");

        // Also clears onLastStep, so Return here goes to the control instead of completing.
        KeyContext inText = Everything();
        inText.focusOnImageOrPicture = false;
        inText.onLastStep = false;
        const KeyContext nothing{};
        // Six initialisers, one more than Everything() supplies; barNoNext and barOnLastNoComplete
        // derive from these by clearing nextShown or completeShown.
        KeyContext bar{true, true, true, false, false, true};
        KeyContext barNoNext = bar;
        barNoNext.nextShown = false;
        KeyContext barOnLast{true, true, false, true, true, true};
        KeyContext barOnLastNoComplete = barOnLast;
        barOnLastNoComplete.completeShown = false;
        // Modifiers travel through an int column and are rebuilt into Qt::KeyboardModifiers in the
        // test slot.
        const int alt = Qt::AltModifier;
        const int none = Qt::NoModifier;

        QTest::newRow("Alt+A goes on from a text")
            << int(Qt::Key_A) << alt << inText << KeyAction::Next;
        // With every flag false Alt+A still gives Next: the mnemonic does not look at visibility,
        // and a hidden button's own handler refuses the press.
        QTest::newRow("Alt+A with Next hidden is still Next's to refuse")
            << int(Qt::Key_A) << alt << nothing << KeyAction::Next;
        QTest::newRow("Alt+I goes back") << int(Qt::Key_I) << alt << inText << KeyAction::Back;
        QTest::newRow("Alt+E quits") << int(Qt::Key_E) << alt << nothing << KeyAction::Quit;
        // The keypad flag alongside Alt keeps the mnemonic, but Shift or Control added to Alt
        // cancels it.
        QTest::newRow("Alt+A from the keypad's Alt")
            << int(Qt::Key_A) << int(Qt::AltModifier | Qt::KeypadModifier) << inText
            << KeyAction::Next;
        QTest::newRow("A alone is typed") << int(Qt::Key_A) << none << inText << KeyAction::PassOn;
        QTest::newRow("Shift+Alt+A is no mnemonic")
            << int(Qt::Key_A) << int(Qt::AltModifier | Qt::ShiftModifier) << inText
            << KeyAction::PassOn;
        QTest::newRow("Ctrl+Alt+E, AltGr elsewhere, types")
            << int(Qt::Key_E) << int(Qt::AltModifier | Qt::ControlModifier) << inText
            << KeyAction::PassOn;
        QTest::newRow("Alt+S is no button's")
            << int(Qt::Key_S) << alt << inText << KeyAction::PassOn;
        // On the bar, Return, Enter and Space press the button that leads on: Next before the last
        // step, Complete on it. When that button is hidden they give Swallow, not PassOn.
        QTest::newRow("Return on the bar goes on")
            << int(Qt::Key_Return) << none << bar << KeyAction::Next;
        QTest::newRow("Enter on the bar goes on")
            << int(Qt::Key_Enter) << none << bar << KeyAction::Next;
        QTest::newRow("Space on the bar goes on")
            << int(Qt::Key_Space) << none << bar << KeyAction::Next;
        QTest::newRow("Space on the bar without Next")
            << int(Qt::Key_Space) << none << barNoNext << KeyAction::Swallow;
        QTest::newRow("Return on the bar without Next")
            << int(Qt::Key_Return) << none << barNoNext << KeyAction::Swallow;
        QTest::newRow("Space on the bar on the last step completes")
            << int(Qt::Key_Space) << none << barOnLast << KeyAction::Complete;
        QTest::newRow("Space on the bar without the completion button")
            << int(Qt::Key_Space) << none << barOnLastNoComplete << KeyAction::Swallow;
        QTest::newRow("Space elsewhere is the control's")
            << int(Qt::Key_Space) << none << inText << KeyAction::PassOn;
        QTest::newRow("Return elsewhere before the last step is the control's")
            << int(Qt::Key_Return) << none << inText << KeyAction::PassOn;
    }
    // For example, AltModifier|KeypadModifier comes back from its int as the same two flags.
    void actionWithModifiersAndOnTheBar() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(KeyContext, context);
        QFETCH(KeyAction, expected);
        QCOMPARE(ActionForKey(key, context, Qt::KeyboardModifiers(modifiers)), expected);
    }
};

// Runs the slots without creating a QApplication, since only plain values are compared.
QTEST_APPLESS_MAIN(KeyPreviewTest)
#include "test_key_preview.moc"
