// The two key lists under real input: the wheel turned and the keys pressed on a private X
// server (xdotool), as a person does it. Run by on_x_test.sh, on Qt's X11 plugin.
#include "app/MainWindow.h"
#include "keys/KeyPage.h"
#include "kit/ControlTexts.h"
#include "kit/Controls.h"
#include "rules/Catalogue.h"
#include "support/InputOnX.h"
#include "support/MessageTexts.h"
#include "support/WizardFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// Turns the wheel one notch over a point of the control: down (away from the user) or up.
bool TurnWheel(const QWidget& control, QPoint point, bool down) {
    const QPoint global = control.mapToGlobal(point);
    return Xdotool(
               {"mousemove", "--sync", QString::number(global.x()), QString::number(global.y())}) &&
           Xdotool({"click", down ? "5" : "4"});
}

bool TurnWheelOverCentre(const QWidget& control, bool down) {
    return TurnWheel(control, control.rect().center(), down);
}

QString FocusName() {
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

QString Name(const QString& array, int index) {
    return ElementName(array, index);
}

}  // namespace

class KeyListsOnXTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void wheelOverTheKeyRowsScrollsAsOverTheirScrollBar();
    void wheelOverTheSummaryLinesScrollsAsOverTheirScrollBar();
    void summaryLinesAreATabStopScrolledByKeys();

private:
    // Adds `count` keys and enters the step.
    void Open(WizardFixture& fixture, int count, Step step);
    // The scroll value that one notch of the wheel over the scroll bar itself gives, from 0.
    int OneNotchOverTheBar(QScrollBar& bar);
};

void KeyListsOnXTest::init() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QSKIP("needs an X server: run by on_x_test.sh");
    }
}

void KeyListsOnXTest::Open(WizardFixture& fixture, int count, Step step) {
    QVERIFY(fixture.Start());
    const QStringList codes = ProductCodeList();
    for (int i = 0; i < count; ++i) {
        QVERIFY(fixture.window().Keys().AddKey(QString::number(300001 + i),
                                               codes.at(i % codes.size())));
    }
    fixture.window().GoToStep(step);
    QCOMPARE(fixture.window().CurrentStep(), step);
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window()));
}

int KeyListsOnXTest::OneNotchOverTheBar(QScrollBar& bar) {
    bar.setValue(0);
    if (!TurnWheelOverCentre(bar, true) || !QTest::qWaitFor([&bar] { return bar.value() > 0; })) {
        return -1;
    }
    // Give a late second event the time to arrive before the value is read.
    QTest::qWait(200);
    const int value = bar.value();
    bar.setValue(0);
    return value;
}

void KeyListsOnXTest::wheelOverTheKeyRowsScrollsAsOverTheirScrollBar() {
    WizardFixture fixture;
    Open(fixture, 14, Step::Keys);
    auto* bar = fixture.Find<QScrollBar>(QStringLiteral("vscChiavi"));
    auto* area = fixture.Find<PictureBox>(QStringLiteral("picChiavi"));
    QVERIFY(bar && area && bar->isVisible());
    // Rows beyond what one notch scrolls; how many the area shows depends on the frame.
    QVERIFY(bar->maximum() >= 4);
    const int notch = OneNotchOverTheBar(*bar);
    QVERIFY2(notch > 0 && notch < bar->maximum(), qPrintable(QString::number(notch)));

    // Over a shown row's title, its number, its select image and the row itself: each notch
    // scrolls the rows by the scroll bar's step, whole rows, until the end of the list.
    const QStringList parts{"lblOpera", "lblNumChiave", "imgSelChiave", "picChiave"};
    int expected = 0;
    for (int turn = 0; expected < bar->maximum() && turn < 10; ++turn) {
        const QString over = Name(parts.at(turn % parts.size()), expected + 1);
        QWidget* control = fixture.Find(over);
        QVERIFY2(control && control->isVisible(), qPrintable(over));
        QVERIFY2(area->rect().contains(control->mapTo(area, control->rect().center())),
                 qPrintable(over));
        QVERIFY(TurnWheelOverCentre(*control, true));
        expected = std::min(expected + notch, bar->maximum());
        QTRY_COMPARE(bar->value(), expected);
        for (int i = 0; i < 14; ++i) {
            QCOMPARE(fixture.Find(Name("picChiave", i))->y(), (i - expected) * 24);
        }
    }
    QCOMPARE(bar->value(), bar->maximum());
    // And back up, over the rows now shown.
    QVERIFY(TurnWheel(*area, QPoint(area->width() / 2, 10), false));
    QTRY_COMPARE(bar->value(), bar->maximum() - notch);
    // The wheel moved no focus and chose nothing.
    QCOMPARE(fixture.window().Keys().CountSelectedKeys(), 10);
}

void KeyListsOnXTest::wheelOverTheSummaryLinesScrollsAsOverTheirScrollBar() {
    WizardFixture fixture;
    Open(fixture, 10, Step::Summary);
    auto* bar = fixture.Find<QScrollBar>(QStringLiteral("vscRiepChiavi"));
    auto* list = fixture.Find<PictureBox>(QStringLiteral("picRiepChiavi"));
    QVERIFY(bar && list && bar->isVisible());
    QVERIFY(bar->maximum() >= 2);
    const int notch = OneNotchOverTheBar(*bar);
    QVERIFY2(notch > 0, qPrintable(QString::number(notch)));

    auto* firstLine = fixture.Find<QLabel>(Name("lblRiepChiavi", 0));
    QVERIFY(firstLine);
    const int lineHeight = firstLine->height();
    QVERIFY(TurnWheelOverCentre(*firstLine, true));
    const int expected = std::min(notch, bar->maximum());
    QTRY_COMPARE(bar->value(), expected);
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(fixture.Find(Name("lblRiepChiavi", i))->y(), (i - expected) * lineHeight);
    }
    // Over the last line shown, up again to the first line.
    QVERIFY(TurnWheel(*list, QPoint(list->width() / 2, list->height() - lineHeight / 2), false));
    QTRY_COMPARE(bar->value(), 0);
    QCOMPARE(firstLine->y(), 0);
}

void KeyListsOnXTest::summaryLinesAreATabStopScrolledByKeys() {
    WizardFixture fixture;
    Open(fixture, 10, Step::Summary);
    auto* bar = fixture.Find<QScrollBar>(QStringLiteral("vscRiepChiavi"));
    auto* list = fixture.Find<PictureBox>(QStringLiteral("picRiepChiavi"));
    QVERIFY(bar && list && bar->isVisible());
    const int maximum = bar->maximum();
    const int page = bar->pageStep();
    QVERIFY(maximum >= 2 && page >= 2);

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::List);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("CD-ROM da registrare"));
    QVERIFY(iface->state().focusable);

    // Entering the step gives the focus to the first line (no customer data here: the first
    // key line), never to the page.
    const QString firstName = Name("lblRiepChiavi", 0);
    QTRY_COMPARE(FocusName(), firstName);

    // With the focus on a key line, each key as the scroll bar's own step.
    const struct {
        const char* key;
        int value;
    } presses[] = {
        {"Down", 1},       {"Next", std::min(1 + page, maximum)},  {"End", maximum},
        {"Down", maximum}, {"Prior", std::max(0, maximum - page)}, {"Home", 0},
        {"Up", 0},         {"Next", std::min(page, maximum)},
    };
    for (const auto& press : presses) {
        QVERIFY(PressOnX(QString::fromLatin1(press.key)));
        QTRY_COMPARE(bar->value(), press.value);
        QCOMPARE(fixture.Find(Name("lblRiepChiavi", 9))->y(),
                 (9 - press.value) * fixture.Find(Name("lblRiepChiavi", 0))->height());
        QCOMPARE(FocusName(), firstName);
    }

    // Tab reads the key lines one by one, each scrolled into sight and showing the focus, then
    // the type line and the button bar; Shift+Tab comes back.
    QVERIFY(PressOnX("Home"));
    QTRY_COMPARE(bar->value(), 0);
    for (int i = 1; i < 10; ++i) {
        auto* left = fixture.Find<QLabel>(Name("lblRiepChiavi", i - 1));
        const QImage withFocus = left->grab().toImage();
        QVERIFY(PressOnX("Tab"));
        QTRY_COMPARE(FocusName(), Name("lblRiepChiavi", i));
        QVERIFY2(left->grab().toImage() != withFocus, "a key line shows no sign of the focus");
        QVERIFY(list->rect().contains(fixture.Find(Name("lblRiepChiavi", i))->geometry()));
    }
    QCOMPARE(bar->value(), maximum);
    QVERIFY(PressOnX("Tab"));
    QTRY_COMPARE(FocusName(), QStringLiteral("lblTipoInvio"));
    QVERIFY(PressOnX("Tab"));
    QTRY_COMPARE(FocusName(), QStringLiteral("picBottoni"));
    QVERIFY(PressOnX("shift+Tab"));
    QTRY_COMPARE(FocusName(), QStringLiteral("lblTipoInvio"));

    // The window's keys act as on any picture container: Right has no next step here, Escape
    // asks to quit, Left goes back.
    QVERIFY(PressOnX("Right"));
    fixture.fakes().messages.QueueAnswer(Answer::No);
    QVERIFY(PressOnX("Escape"));
    QTRY_COMPARE(fixture.fakes().messages.prompts(), QStringList{kQuitQuestion});
    QCOMPARE(fixture.window().CurrentStep(), Step::Summary);
    QTRY_COMPARE(FocusName(), QStringLiteral("lblTipoInvio"));
    QVERIFY(PressOnX("Left"));
    QTRY_COMPARE(fixture.window().CurrentStep(), Step::RegistrationType);
}

QTEST_MAIN(KeyListsOnXTest)
#include "key_lists_on_x.moc"
