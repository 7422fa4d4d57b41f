/*
 * Checks the geometry and look of the wizard window after WizardFixture starts it: fixed top-left
 * regions, page and button-bar rectangles derived from the outer size, step-row spacing, fonts,
 * window flags and image-button properties. VerifyRegions is the shared helper. It takes the
 * expected outer size and derives every inner rectangle from it and from FrameSizeUsed(), so one
 * set of checks serves both the normal screen and a smaller one set through the fixture's fake
 * screen before Start(). RoundHalfEven is tested on its own because the step-row pitch depends on
 * it.
 */
#include "kit/Controls.h"
#include "rules/Geometry.h"
#include "support/WizardFixture.h"

#include <QFontInfo>
#include <QLabel>
#include <QTest>

using namespace orivreg;
using namespace orivreg::testing;

class LayoutTest : public QObject {
    Q_OBJECT
private:
    // Every region follows from the window's real outer size and frame.
    void VerifyRegions(WizardFixture& fixture, int outerWidth, int outerHeight) {
        MainWindow& window = fixture.window();
        // bx and by are the frame's total overhead across and down. The client size is the outer
        // size minus them; for example, 579x355 outer with a 10x30 frame gives 569x325.
        const int bx = window.FrameSizeUsed().width();
        const int by = window.FrameSizeUsed().height();
        QCOMPARE(window.frameGeometry().size(), QSize(outerWidth, outerHeight));
        QCOMPARE(window.size(), QSize(outerWidth - bx, outerHeight - by));

        QWidget* logo = fixture.Find("imgOriv");
        QWidget* strip = fixture.Find("imgBarra");
        QWidget* heading = fixture.Find("imgRegistrazione");
        QWidget* stepBar = fixture.Find("picStep");
        QWidget* buttonBar = fixture.Find("picBottoni");
        QVERIFY(logo && strip && heading && stepBar && buttonBar);
        // Logo, strip and heading keep fixed rectangles whatever the outer size. Only the button
        // bar, the step bar and the pages stretch.
        QCOMPARE(logo->geometry(), QRect(0, 0, 124, 81));
        QCOMPARE(strip->geometry(), QRect(124, 0, 655, 15));
        QCOMPARE(heading->geometry(), QRect(124, 15, 320, 39));
        // The bar is 50 high and pinned to the client area's bottom. Its width is the client width
        // less the 124-wide left column.
        QCOMPARE(buttonBar->geometry(),
                 QRect(124, outerHeight - (50 + by), outerWidth - (124 + bx), 50));
        QCOMPARE(buttonBar->y() + buttonBar->height(), window.height());
        // The step bar fills the left column from below the 81-high logo down to the top of the
        // button bar.
        QCOMPARE(stepBar->geometry(), QRect(0, 81, 124, buttonBar->y() - 81));
        // Every page occupies the same rectangle, below the 54-pixel band taken by strip and
        // heading and above the button bar.
        for (int i = 0; i < kStepCount; ++i) {
            QWidget* page = fixture.Find(ElementName("picData", i));
            QVERIFY(page);
            QCOMPARE(page->geometry(),
                     QRect(124, 54, outerWidth - (124 + bx), buttonBar->y() - 54));
        }

        auto* back = fixture.Find("imgIndietro");
        auto* next = fixture.Find("imgAvanti");
        auto* complete = fixture.Find("imgStampa");
        auto* quit = fixture.Find("imgEsci");
        QVERIFY(back && next && complete && quit);
        for (QWidget* button : {back, next, complete, quit}) {
            // Integer division centres each button in the 50-pixel bar; a 36-high button sits at y
            // 7.
            QCOMPARE(button->y(), (50 - button->height()) / 2);
        }
        // Back, Next and Complete run left to right with 5-pixel gaps. Quit is placed against the
        // right edge with a 5-pixel margin, so its x depends on the bar's width.
        QCOMPARE(back->x(), 0);
        QCOMPARE(next->x(), back->x() + back->width() + 5);
        QCOMPARE(complete->x(), next->x() + next->width() + 5);
        QCOMPARE(quit->x(), buttonBar->width() - quit->width() - 5);
    }

private Q_SLOTS:
    // Exact halves go to the even neighbour and other values round to the nearest, so 44.8 gives
    // 45 while 44.5 gives 44 and 45.5 gives 46.
    void roundsHalvesToEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("44.8") << 44.8 << 45;
        QTest::newRow("44.5") << 44.5 << 44;
        QTest::newRow("45.5") << 45.5 << 46;
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("0.5") << 0.5 << 0;
        // Negative halves follow the same rule: -0.5 gives 0, not -1, and -1.5 gives -2.
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("-1.5") << -1.5 << -2;
        QTest::newRow("3.49") << 3.49 << 3;
    }
    void roundsHalvesToEven() {
        QFETCH(double, value);
        QFETCH(int, rounded);
        // The int column is widened to long to match RoundHalfEven's result type.
        QCOMPARE(RoundHalfEven(value), long(rounded));
    }

    void fillsItsOuterSizeOnANormalScreen() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        // 579x355 is the outer size expected when the screen is large enough not to restrict it.
        VerifyRegions(fixture, 579, 355);
        QCOMPARE(fixture.window().palette().color(QPalette::Window), QColor(0, 48, 104));
        auto* page = fixture.Find<PictureBox>(PageName(Step::Presentation));
        QVERIFY(page);
        QCOMPARE(page->Background(), QColor(224, 224, 224));
    }

    void isClampedToASmallScreen() {
        WizardFixture fixture;
        // The fake screen size is set before Start(), so the window is laid out at exactly the
        // available 500x300.
        fixture.fakes().screen.availableSize = QSize(500, 300);
        QVERIFY(fixture.Start());
        VerifyRegions(fixture, 500, 300);
    }

    void stepRowsAreSpacedByAFifthOfTheBar() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QWidget* stepBar = fixture.Find("picStep");
        // Rows are spaced by a fifth of the step bar's height, rounded half to even, and each
        // 24-pixel indicator sits 12 below its row's top. For example, a 250-high bar gives a
        // pitch of 50 and row 2 at y 112.
        const long pitch = RoundHalfEven(stepBar->height() / 5.0);
        for (int i = 0; i < kStepCount; ++i) {
            QWidget* done = fixture.Find(ElementName("picStepSi", i));
            QWidget* todo = fixture.Find(ElementName("picStepNo", i));
            auto* label = fixture.Find<QLabel>(ElementName("lblStep", i));
            QVERIFY(done && todo && label);
            QCOMPARE(done->parentWidget(), stepBar);
            QCOMPARE(done->size(), QSize(24, 24));
            QCOMPARE(done->pos(), QPoint(0, int(i * pitch + 12)));
            QCOMPARE(todo->pos(), done->pos());
            QCOMPARE(label->x(), 24);
            // The label takes the rest of the 124-wide column after the 24-pixel indicator, less
            // 5: 95 pixels.
            QCOMPARE(label->width(), 124 - 24 - 5);
            QVERIFY(label->wordWrap());
            // The label must be tall enough for its wrapped text at that width.
            QVERIFY(label->height() >= label->heightForWidth(label->width()));
            // The caption is centred on its indicator.
            QVERIFY(qAbs((label->y() + label->height() / 2.0) - (done->y() + 12)) <= 1.0);
        }
    }

    // The window's designed typeface, "MS Sans Serif" 8 pt, is shown in the face a Linux desktop
    // shows for it, named directly so that no substitute search runs.
    void windowAndStepCaptionsUseTheInstalledStandIn() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        const QFont windowFont = fixture.window().font();
        QCOMPARE(windowFont.family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(windowFont.pointSize(), 8);
        // QFontInfo reports the face actually resolved, so this confirms the named family was
        // found and no other face was substituted.
        QCOMPARE(QFontInfo(windowFont).family(), QStringLiteral("DejaVu Sans"));
        for (int i = 0; i < kStepCount; ++i) {
            auto* label = fixture.Find<QLabel>(ElementName("lblStep", i));
            QVERIFY(label);
            QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("DejaVu Sans"));
            QCOMPARE(label->font().pointSize(), 8);
            // Step captions use the plain 8-point face: neither bold nor italic.
            QVERIFY(!label->font().bold() && !label->font().italic());
        }
    }

    void frameHasNoMinimizeOrMaximizeButton() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        const Qt::WindowFlags flags = fixture.window().windowFlags();
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        // Equal minimum and maximum sizes fix the window's size, so it cannot be resized either.
        QCOMPARE(fixture.window().minimumSize(), fixture.window().maximumSize());
    }

    void imageButtonsArePressableAccessibleButtonsWithoutFocus() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        for (const char* name : {"imgIndietro", "imgAvanti", "imgStampa", "imgEsci"}) {
            auto* button = fixture.Find<ImageButton>(name);
            QVERIFY2(button, name);
            // With NoFocus, neither a click nor Tab ever puts keyboard focus on these buttons.
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
            QCOMPARE(button->size(), QSize(100, 36));
            // Each button must have a picture to draw.
            QVERIFY(!button->Picture().isEmpty());
        }
    }
};

// Creates the QApplication that the widgets under test need.
QTEST_MAIN(LayoutTest)
#include "test_layout.moc"
