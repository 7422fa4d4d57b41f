#include "submit/CardFitting.h"

#include <QTest>

using namespace orivreg;

Q_DECLARE_METATYPE(std::vector<CardGrowth>)

namespace {

// A text of a given width at 10 pt, set in a room of a given width: its width follows the size,
// and it breaks anywhere, so it takes ceil(width / room) lines.
int LinesOf(double widthAtTen, double room, double points) {
    const double width = widthAtTen * points / 10;
    return std::max(1, static_cast<int>(std::ceil(width / room - 1e-9)));
}

}  // namespace

// How a text too long for its row is set, and how the rows below it move.
class CardFittingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fittedTextSize_data();
    void fittedTextSize();
    void fittedTextSizeAsksOnlyNaturalWhenItFits();
    void shiftedTop_data();
    void shiftedTop();
};

void CardFittingTest::fittedTextSize_data() {
    QTest::addColumn<double>("widthAtTen");  // the text's width at 10 pt
    QTest::addColumn<double>("room");
    QTest::addColumn<double>("natural");
    QTest::addColumn<double>("floor");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("lines");

    QTest::newRow("fits") << 500.0 << 1000.0 << 10.0 << 8.0 << 10.0 << 1;
    QTest::newRow("fits exactly") << 1000.0 << 1000.0 << 10.0 << 8.0 << 10.0 << 1;
    // 1000 / 1050 of 10 pt is 9.52 pt: the quarter point below it.
    QTest::newRow("slightly long: one line, smaller")
        << 1050.0 << 1000.0 << 10.0 << 8.0 << 9.5 << 1;
    QTest::newRow("long: one line at the floor") << 1250.0 << 1000.0 << 10.0 << 8.0 << 8.0 << 1;
    // At 8 pt it is 1040 wide: two lines, which it keeps up to 10 pt (2000 wide).
    QTest::newRow("just past the floor: two lines at full size")
        << 1300.0 << 1000.0 << 10.0 << 8.0 << 10.0 << 2;
    // At 8 pt 2400 wide: three lines; three hold 3000, that is 3000 / 3000 of 10 pt.
    QTest::newRow("three lines, largest size") << 3000.0 << 1000.0 << 10.0 << 8.0 << 10.0 << 3;
    // At 8 pt 2480: three lines; three hold up to 9.67 pt, so 9.5 pt.
    QTest::newRow("three lines, a bit smaller") << 3100.0 << 1000.0 << 10.0 << 8.0 << 9.5 << 3;
    // The natural size is off the steps: 11.25 pt down by quarters, 8 pt the last.
    QTest::newRow("natural off the floor's grid") << 1200.0 << 1000.0 << 11.25 << 8.0 << 8.25 << 1;
    QTest::newRow("floor above natural: natural") << 2000.0 << 1000.0 << 10.0 << 12.0 << 10.0 << 2;
}

void CardFittingTest::fittedTextSize() {
    QFETCH(double, widthAtTen);
    QFETCH(double, room);
    QFETCH(double, natural);
    QFETCH(double, floor);
    QFETCH(double, points);
    QFETCH(int, lines);
    const auto linesAt = [&](double size) { return LinesOf(widthAtTen, room, size); };
    const double fitted = FittedTextSize(natural, floor, linesAt);
    QCOMPARE(fitted, points);
    QCOMPARE(linesAt(fitted), lines);
    QVERIFY(fitted >= std::min(natural, floor));
}

void CardFittingTest::fittedTextSizeAsksOnlyNaturalWhenItFits() {
    QList<double> asked;
    const double fitted = FittedTextSize(11.25, 8, [&](double size) {
        asked << size;
        return 1;
    });
    QCOMPARE(fitted, 11.25);
    QCOMPARE(asked, QList<double>{11.25});
}

void CardFittingTest::shiftedTop_data() {
    QTest::addColumn<double>("designTop");
    QTest::addColumn<std::vector<CardGrowth>>("growths");
    QTest::addColumn<double>("top");

    QTest::newRow("nothing grew") << 5760.0 << std::vector<CardGrowth>{} << 5760.0;
    QTest::newRow("a row above grew") << 5760.0 << std::vector<CardGrowth>{{2625, 200}} << 5960.0;
    QTest::newRow("two rows above grew")
        << 5760.0 << std::vector<CardGrowth>{{2625, 200}, {4740, 350}} << 6310.0;
    QTest::newRow("own row grew: stays")
        << 2625.0 << std::vector<CardGrowth>{{2625, 200}} << 2625.0;
    QTest::newRow("a row below grew: stays")
        << 2325.0 << std::vector<CardGrowth>{{2625, 200}} << 2325.0;
    QTest::newRow("a shrunk row moves nothing up")
        << 5760.0 << std::vector<CardGrowth>{{2625, -40}, {4740, 100}} << 5860.0;
}

void CardFittingTest::shiftedTop() {
    QFETCH(double, designTop);
    QFETCH(std::vector<CardGrowth>, growths);
    QFETCH(double, top);
    QCOMPARE(ShiftedTop(designTop, growths), top);
}

QTEST_MAIN(CardFittingTest)
#include "test_card_fitting.moc"
