// The window on Qt's Wayland plugin, inside the program: run by wayland_test.sh on weston.
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "kit/ControlTexts.h"
#include "kit/Controls.h"
#include "kit/Messages.h"
#include "platform/MessageBox.h"
#include "rules/StepTable.h"
#include "support/FakeServices.h"
#include "support/WizardFixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace orivreg;

namespace {

const QString kSite = QStringLiteral("https://www.oriv.example");

// Filled in by AnswerWhenShown while the box is up, and read by the test after ShowMessage has
// returned.
struct ShownBox {
    bool seen = false;
    bool modal = false;
    QWidget* parent = nullptr;
    QWindow* transientParent = nullptr;
};

// Waits for the program's modal message box, notes how it stands to the window, and presses
// the button the user would: Yes for a question, OK for a notice.
void AnswerWhenShown(ShownBox& shown) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
        // Polls every 20 ms through single-shot timers that capture shown by reference, so shown
        // must stay alive until the box has been answered.
        QTimer::singleShot(20, [&shown] { AnswerWhenShown(shown); });
        return;
    }
    shown.seen = true;
    shown.modal = box->isModal();
    shown.parent = box->parentWidget();
    // A box with no native window yet has no transient parent to report, so null is recorded.
    shown.transientParent = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
    // Yes is tried first, so a question is answered Yes; a notice has no Yes button and gets OK.
    QAbstractButton* button = box->button(QMessageBox::Yes);
    if (!button) {
        button = box->button(QMessageBox::Ok);
    }
    button->click();
}

}  // namespace

class WaylandWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Unlike the X tests, a wrong platform fails the whole run rather than skipping it.
    void initTestCase() {
        QVERIFY2(QGuiApplication::platformName().startsWith(u"wayland"),
                 "run on a Wayland compositor with QT_QPA_PLATFORM=wayland");
    }

    void keepsItsOuterSizeAndLayoutWithoutPlacingItself() {
        FakeServices fakes;
        MainWindow window(fakes.services(), kSite, WizardSteps());
        const QPoint before = window.pos();
        // CentreOnScreen must leave the position untouched, since the window does not place itself
        // here.
        CentreOnScreen(window);
        QCOMPARE(window.pos(), before);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Qt draws the frame itself where the compositor does not: it is measured and the
        // inner area gives way to it, so the outer size stays what the layout asks for.
        QTRY_COMPARE(window.frameGeometry().size(), QSize(579, 355));
        // FrameSizeUsed must equal the measured frame, and the inner size is what remains of
        // 579x355. For example, a 0x30 frame leaves a 579x325 window.
        const QSize frame = window.FrameSizeUsed();
        QCOMPARE(frame, window.frameGeometry().size() - window.size());
        QCOMPARE(window.size(), QSize(579 - frame.width(), 355 - frame.height()));
        QVERIFY(frame.height() > 0);

        QWidget* buttonBar = FindControl(window, u"picBottoni");
        QWidget* page = FindControl(window, testing::PageName(Step::Presentation));
        QVERIFY(buttonBar && page);
        // QRect's right() and bottom() are inclusive, hence the +1. The button bar must end at the
        // window's bottom-right corner, and the page must fill the width down to the bar's top.
        QCOMPARE(buttonBar->geometry().bottom() + 1, window.height());
        QCOMPARE(buttonBar->geometry().right() + 1, window.width());
        QCOMPARE(page->geometry().right() + 1, window.width());
        QCOMPARE(page->geometry().bottom() + 1, buttonBar->y());
    }

    void messagesAreModalDialogsOfTheWindow_data() {
        QTest::addColumn<QString>("prompt");
        // One row builds its style with the MessageStyle constructor and the other with operator|,
        // so both ways are exercised.
        QTest::addColumn<MessageStyle>("style");
        QTest::addColumn<Answer>("expected");
        QTest::newRow("notice") << QStringLiteral("È necessario selezionare almeno una chiave.")
                                << MessageStyle(Buttons::Ok, Icon::Information) << Answer::Ok;
        QTest::newRow("success question")
            << QStringLiteral("La registrazione on line è stata eseguita con successo?")
            << (Buttons::YesNo | Icon::Question) << Answer::Yes;
    }

    void messagesAreModalDialogsOfTheWindow() {
        QFETCH(QString, prompt);
        QFETCH(MessageStyle, style);
        QFETCH(Answer, expected);
        FakeServices fakes;
        MainWindow window(fakes.services(), kSite, WizardSteps());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QtMessageBoxService messages;
        ShownBox shown;
        // The zero-delay timer fires inside the event loop that ShowMessage runs while it waits
        // for an answer, so polling starts once the box can appear.
        QTimer::singleShot(0, [&shown] { AnswerWhenShown(shown); });
        const Answer answer = ShowMessage(messages, prompt, style);

        QVERIFY(shown.seen);
        QCOMPARE(answer, expected);
        QVERIFY(shown.modal);
        // The box's parent widget must be the main window, and its native window's transient
        // parent the main window's handle.
        QCOMPARE(shown.parent, &window);
        QCOMPARE(shown.transientParent, window.windowHandle());
    }
};

QTEST_MAIN(WaylandWindowTest)
#include "wayland_window.moc"
