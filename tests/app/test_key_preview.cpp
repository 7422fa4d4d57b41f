#include "app/KeyPreview.h"

#include <QTest>

using namespace orivreg;

Q_DECLARE_METATYPE(orivreg::KeyAction)
Q_DECLARE_METATYPE(orivreg::KeyContext)

namespace {

// Focus on a picture container, every button shown, on the last step.
KeyContext Everything() {
    return {true, true, true, true, true};
}

}  // namespace

class KeyPreviewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
        QTest::newRow("Enter completes from a text")
            << int(Qt::Key_Enter) << inText << KeyAction::Complete;
        QTest::newRow("Return before the last step")
            << int(Qt::Key_Return) << notLast << KeyAction::PassOn;
        QTest::newRow("Return without the completion button")
            << int(Qt::Key_Return) << noComplete << KeyAction::PassOn;
        QTest::newRow("Space") << int(Qt::Key_Space) << Everything() << KeyAction::PassOn;
        QTest::newRow("Up") << int(Qt::Key_Up) << Everything() << KeyAction::PassOn;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << Everything() << KeyAction::PassOn;
    }
    void action() {
        QFETCH(int, key);
        QFETCH(KeyContext, context);
        QFETCH(KeyAction, expected);
        QCOMPARE(ActionForKey(key, context), expected);
    }
};

QTEST_APPLESS_MAIN(KeyPreviewTest)
#include "test_key_preview.moc"
