/*
 * Checks the functions that place a row's field and label on a page of a given width, either below
 * a preceding row, to the right of it or between two neighbours, with or without right alignment,
 * and that round exact rectangles to pixels. Each test builds FieldPlace values, calls one
 * function, which changes the item in place, then compares both rectangles. The expected numbers
 * follow a few rules: 6 pixel gaps between rows and between label and field, labels centred
 * vertically on 23 high fields, and right-aligned rows ending 6 pixels before the page edge.
 */
#include "kit/Placement.h"

#include <QTest>

using namespace orivreg;

namespace {

// A field row as a test lays it out: field and label rectangles.
FieldPlace Place(QRectF field, QRectF label) {
    return {field, label};
}

}  // namespace

class PlacementTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void belowWithoutPrecedingOnlyCentresTheLabel_data() {
        QTest::addColumn<double>("labelHeight");
        QTest::addColumn<double>("labelTop");
        // Label top is 40 + (23 − height) / 2: 13 gives 45 and 16 gives 43.5.
        QTest::newRow("13 on 23") << 13.0 << 45.0;
        QTest::newRow("16 on 23") << 16.0 << 43.5;
        QTest::newRow("23 on 23") << 23.0 << 40.0;
    }
    void belowWithoutPrecedingOnlyCentresTheLabel() {
        QFETCH(double, labelHeight);
        QFETCH(double, labelTop);
        FieldPlace item = Place({100, 40, 200, 23}, {3, 0, 80, labelHeight});
        // With no preceding row, only the label moves vertically: x positions and the field itself
        // stay.
        PlaceBelow(item, nullptr, false, 455);
        QCOMPARE(item.field, QRectF(100, 40, 200, 23));
        QCOMPARE(item.label, QRectF(3, labelTop, 80, labelHeight));
    }

    void belowFollowsTheLeftColumn() {
        const FieldPlace preceding = Place({86, 6, 269, 23}, {3, 9.5, 80, 16});
        FieldPlace item = Place({0, 0, 50, 10}, {0, 0, 60, 16});
        PlaceBelow(item, &preceding, false, 455);
        // 35 = 6 + 23 + a 6 pixel gap; the item's height of 10 becomes the preceding field's 23
        // while its width of 50 stays.
        QCOMPARE(item.field, QRectF(86, 35, 50, 23));
        // The label takes the preceding label's x and is centred on the new field: 35 + (23 − 16)
        // / 2 = 38.5.
        QCOMPARE(item.label, QRectF(3, 38.5, 60, 16));
    }

    void belowRightAlignedEndsBeforeThePageEdge() {
        const FieldPlace preceding = Place({86, 64, 363, 23}, {3, 67.5, 70, 16});
        FieldPlace item = Place({0, 0, 28, 23}, {0, 0, 60, 16});
        PlaceBelow(item, &preceding, true, 455);
        // 421 = 455 − 6 − 28, the same right edge, 449, as the preceding field; the label then
        // ends 6 before the field: 421 − 6 − 60 = 355.
        QCOMPARE(item.field, QRectF(421, 93, 28, 23));
        QCOMPARE(item.label, QRectF(355, 96.5, 60, 16));
    }

    void rightOfRightAligned() {
        // A page 500 wide, a field 60 wide and a label 50 wide.
        const FieldPlace preceding = Place({80, 6, 300, 23}, {3, 11, 70, 13});
        // The empty label rectangle here is replaced by one of the size passed in the last
        // argument.
        FieldPlace item = Place({0, 0, 60, 17}, {0, 0, 0, 0});
        PlaceRightOf(item, &preceding, true, 500, QSizeF(50, 13));
        // 434 = 500 − 6 − 60; the field takes the preceding row's top and height, and the label
        // ends 6 before it: 434 − 6 − 50 = 378.
        QCOMPARE(item.field, QRectF(434, 6, 60, 23));
        QCOMPARE(item.label, QRectF(378, 11, 50, 13));
    }

    void rightOfFollowsThePrecedingField() {
        const FieldPlace preceding = Place({86, 180, 141.5, 23}, {3, 183.5, 50, 16});
        FieldPlace item = Place({0, 0, 100, 23}, {0, 0, 0, 0});
        PlaceRightOf(item, &preceding, false, 455, QSizeF(20, 16));
        // The preceding field ends at 86 + 141.5 = 227.5, so the label starts 6 later, at 233.5,
        // on the preceding label's top.
        QCOMPARE(item.label, QRectF(233.5, 183.5, 20, 16));
        // 259.5 = 233.5 + 20 + 6.
        QCOMPARE(item.field, QRectF(259.5, 180, 100, 23));
    }

    void rightOfWithoutPrecedingKeepsTheLabel() {
        FieldPlace item = Place({0, 0, 50, 23}, {10, 20, 30, 13});
        // Without a preceding row, the 99x99 label size is ignored and the item's own label stays.
        PlaceRightOf(item, nullptr, false, 455, QSizeF(99, 99));
        QCOMPARE(item.label, QRectF(10, 20, 30, 13));
        // 46 = 10 + 30 + 6; the top 15 centres the 23 high field on the label's middle: 20 + 6.5 −
        // 11.5.
        QCOMPARE(item.field, QRectF(46, 15, 50, 23));

        FieldPlace aligned = Place({0, 0, 60, 23}, {10, 20, 50, 13});
        PlaceRightOf(aligned, nullptr, true, 500, QSizeF(99, 99));
        // Right alignment still applies without a preceding row: 500 − 6 − 60 = 434, and the label
        // moves to 378 but keeps its own 50x13 size.
        QCOMPARE(aligned.field, QRectF(434, 15, 60, 23));
        QCOMPARE(aligned.label, QRectF(378, 20, 50, 13));
    }

    // The field ends 6 pixels before the right neighbour's label, however wide the left one.
    void betweenRightAligned_data() {
        QTest::addColumn<double>("leftWidth");
        QTest::newRow("narrow left neighbour") << 50.0;
        QTest::newRow("wide left neighbour") << 400.0;
    }
    void betweenRightAligned() {
        QFETCH(double, leftWidth);
        const FieldPlace left = Place({86, 93, leftWidth, 23}, {3, 96.5, 60, 16});
        const FieldPlace right = Place({421, 93, 28, 23}, {355, 96.5, 60, 16});
        FieldPlace item = Place({0, 0, 37, 10}, {0, 0, 0, 0});
        PlaceBetween(item, left, right, true, QSizeF(38, 16));
        // 312 = 355 − 6 − 37, from the right neighbour's label; the new label then ends 6 before
        // the field at 268.
        QCOMPARE(item.field, QRectF(312, 93, 37, 23));
        QCOMPARE(item.label, QRectF(268, 96.5, 38, 16));
    }

    void betweenFollowsTheLeftNeighbour() {
        const FieldPlace left = Place({86, 93, 100, 23}, {3, 96.5, 60, 16});
        const FieldPlace right = Place({421, 93, 28, 23}, {355, 96.5, 60, 16});
        FieldPlace item = Place({0, 0, 37, 10}, {0, 0, 0, 0});
        PlaceBetween(item, left, right, false, QSizeF(38, 13));
        // Left-aligned, the label starts 6 after the left field's end at 186, centred at 93 + 5;
        // the field follows at 192 + 38 + 6 = 236.
        QCOMPARE(item.label, QRectF(192, 98, 38, 13));
        QCOMPARE(item.field, QRectF(236, 93, 37, 23));
    }

    void pixelRectanglesRoundTheEdges_data() {
        QTest::addColumn<QRectF>("exact");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("whole") << QRectF(86, 6, 269, 23) << QRect(86, 6, 269, 23);
        // The right edge 227.5 rounds to 228, so the width grows to 142.
        QTest::newRow("ends at a half") << QRectF(86, 180, 141.5, 23) << QRect(86, 180, 142, 23);
        QTest::newRow("starts at a half, ends whole")
            << QRectF(259.5, 180, 189.5, 23) << QRect(260, 180, 189, 23);
        // The top 9.5 rounds to 10 and the bottom 25.5 to 26, keeping the height at 16.
        QTest::newRow("label at a half") << QRectF(3, 9.5, 80, 16) << QRect(3, 10, 80, 16);
    }
    void pixelRectanglesRoundTheEdges() {
        QFETCH(QRectF, exact);
        QFETCH(QRect, pixels);
        QCOMPARE(ToPixelRect(exact), pixels);
    }
};

QTEST_MAIN(PlacementTest)
#include "test_placement.moc"
