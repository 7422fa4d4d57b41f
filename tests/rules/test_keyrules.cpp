/*
 * Checks the free functions and small types behind the key pages: reading and padding key numbers,
 * building key identifiers, striping row backgrounds, and the list geometry that decides overflow,
 * scroll range and list area height. Each case is data driven: a _data slot adds named rows and
 * the matching slot fetches and compares them. Scroll values and maxima count whole rows, not
 * pixels. An area height that shows half a row is rounded half to even.
 */
#include "keys/KeyPage.h"
#include "rules/KeyEntry.h"
#include "rules/KeyRules.h"
#include "rules/Palette.h"

#include <QTest>

using namespace orivreg;

class KeyRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keyNumberFromText_data();
    void keyNumberFromText();
    void padKeyNumber_data();
    void padKeyNumber();
    void entryNamesItsKeyAndCode_data();
    void entryNamesItsKeyAndCode();
    void stripes_data();
    void stripes();
    void overflowAndScrollMaximum_data();
    void overflowAndScrollMaximum();
    void scrollValueToShow_data();
    void scrollValueToShow();
    void listAreaHeight_data();
    void listAreaHeight();
};

// A key number is exactly six ASCII digits once spaces at both ends are trimmed. A tab, an inner
// blank or full-width digits make the text no key number, and a valid number keeps its leading
// zeros.
void KeyRulesTest::keyNumberFromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("number");  // empty: no key number

    QTest::newRow("six digits") << "123456"
                                << "123456";
    QTest::newRow("padded number") << "000042"
                                   << "000042";
    QTest::newRow("blanks around") << "  123456 "
                                   << "123456";
    QTest::newRow("five digits") << "12345"
                                 << "";
    QTest::newRow("seven digits") << "1234567"
                                  << "";
    QTest::newRow("two digits") << "42"
                                << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("only blanks") << "      "
                                 << "";
    QTest::newRow("blank inside") << "12 456"
                                  << "";
    QTest::newRow("tab is not a blank") << "\t123456"
                                        << "";
    QTest::newRow("letter") << "12a456"
                            << "";
    QTest::newRow("query characters") << "1&X=2z"
                                      << "";
    QTest::newRow("full-width digits") << QStringLiteral("１２３４５６") << "";
}

void KeyRulesTest::keyNumberFromText() {
    QFETCH(QString, text);
    QFETCH(QString, number);
    const std::optional<QString> result = KeyNumberFromText(text);
    // Whether a value is present must match whether a number is expected, and the value is
    // compared only when present.
    QCOMPARE(result.has_value(), !number.isEmpty());
    if (result) {
        QCOMPARE(*result, number);
    }
}

// PadKeyNumber prefixes zeros up to six characters without checking them, so letters are padded
// too, and empty text stays empty instead of becoming six zeros.
void KeyRulesTest::padKeyNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("padded");

    QTest::newRow("empty stays empty") << ""
                                       << "";
    QTest::newRow("one digit") << "4"
                               << "000004";
    QTest::newRow("two digits") << "42"
                                << "000042";
    QTest::newRow("five digits") << "12345"
                                 << "012345";
    QTest::newRow("six digits") << "123456"
                                << "123456";
    QTest::newRow("zeros") << "00"
                           << "000000";
    QTest::newRow("pasted letters are padded too") << "ab"
                                                   << "0000ab";
}

void KeyRulesTest::padKeyNumber() {
    QFETCH(QString, text);
    QFETCH(QString, padded);
    QCOMPARE(PadKeyNumber(text), padded);
}

// The identifier is "MA-" followed by the six digits, nine characters in all, and the code plays
// no part: an empty code gives the same identifier.
void KeyRulesTest::entryNamesItsKeyAndCode_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("identifier");

    QTest::newRow("short code") << "123456"
                                << "QCD"
                                << "MA-123456";
    QTest::newRow("long code") << "000042"
                               << "PROCCIV2CD"
                               << "MA-000042";
    QTest::newRow("empty code") << "999999"
                                << ""
                                << "MA-999999";
}

void KeyRulesTest::entryNamesItsKeyAndCode() {
    QFETCH(QString, number);
    QFETCH(QString, code);
    QFETCH(QString, identifier);

    QCOMPARE(KeyIdentifierFor(number), identifier);
    QCOMPARE(identifier.size(), 9);
    // The aggregate order is number, product code, title, selected.
    const KeyEntry entry{number, code, QStringLiteral("Titolo"), true};
    QCOMPARE(entry.Identifier(), identifier);
    QCOMPARE(entry.productCode, code);
}

// Rows alternate from light grey at row 0 to white at row 1, so an odd count ends on light grey,
// and the area below takes the colour the next row would have.
void KeyRulesTest::stripes_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QColor>("lastRow");   // background of row count-1
    QTest::addColumn<QColor>("listArea");  // background below a list of count rows

    QTest::newRow("one row") << 1 << palette::kLightGrey << palette::kWhite;
    QTest::newRow("two rows") << 2 << palette::kWhite << palette::kLightGrey;
    QTest::newRow("three rows") << 3 << palette::kLightGrey << palette::kWhite;
    QTest::newRow("four rows") << 4 << palette::kWhite << palette::kLightGrey;
    QTest::newRow("eleven rows") << 11 << palette::kLightGrey << palette::kWhite;
}

void KeyRulesTest::stripes() {
    QFETCH(int, count);
    QFETCH(QColor, lastRow);
    QFETCH(QColor, listArea);
    QCOMPARE(RowBackground(count - 1), lastRow);
    QCOMPARE(ListAreaBackground(count), listArea);
    // The area below the last row continues the alternation.
    QVERIFY(count < 2 || ListAreaBackground(count) != RowBackground(count - 1));
}

void KeyRulesTest::overflowAndScrollMaximum_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<int>("areaHeight");
    QTest::addColumn<bool>("overflows");
    QTest::addColumn<int>("maximum");

    // An area of 192 holds eight rows of 24. Eight rows fit, nine overflow by one, and twenty give
    // a maximum of 20 - 8 = 12.
    QTest::newRow("empty list") << 1 << 24 << 192 << false << 0;
    QTest::newRow("exactly full") << 8 << 24 << 192 << false << 0;
    QTest::newRow("one row too many") << 9 << 24 << 192 << true << 1;
    QTest::newRow("twenty rows") << 20 << 24 << 192 << true << 12;
    // 180 pixels show 7.5 rows, which rounds half to even to 8, giving 12 - 8 = 4.
    QTest::newRow("seven and a half rows shown, halves to even") << 12 << 24 << 180 << true << 4;
    // With no room, even a single row overflows, and the maximum is that whole row.
    QTest::newRow("area holds no row") << 1 << 24 << 0 << true << 1;
}

void KeyRulesTest::overflowAndScrollMaximum() {
    QFETCH(int, rows);
    QFETCH(int, rowHeight);
    QFETCH(int, areaHeight);
    QFETCH(bool, overflows);
    QFETCH(int, maximum);

    const ListGeometry geometry{rows, rowHeight, areaHeight};
    QCOMPARE(geometry.Overflows(), overflows);
    // The maximum is compared only for lists that overflow.
    if (overflows) {
        QCOMPARE(geometry.ScrollMaximum(), maximum);
    }
}

void KeyRulesTest::scrollValueToShow_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("areaHeight");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("scrollValue");
    QTest::addColumn<int>("expected");

    // Rows of 24 pixels; an area of 192 pixels shows eight of them.
    QTest::newRow("visible row stays") << 12 << 192 << 5 << 0 << 0;
    QTest::newRow("last visible position stays") << 12 << 192 << 7 << 0 << 0;
    // A row below the visible ones is scrolled to the bottom: with eight shown, row 8 needs 8 - 8
    // + 1 = 1, and row 11 needs 4.
    QTest::newRow("first row below comes to the bottom") << 12 << 192 << 8 << 0 << 1;
    QTest::newRow("last row comes to the bottom") << 12 << 192 << 11 << 0 << 4;
    // A row above the top becomes the new top, so the value equals the row.
    QTest::newRow("row above comes to the top") << 12 << 192 << 3 << 4 << 3;
    QTest::newRow("row 0 from below") << 12 << 192 << 0 << 4 << 0;
    QTest::newRow("top row of a scrolled list stays") << 12 << 192 << 4 << 4 << 4;
    // With 180 pixels the rounded eight rows apply again, so row 9 needs 9 - 8 + 1 = 2.
    QTest::newRow("half rows round to even") << 12 << 180 << 9 << 0 << 2;
}

void KeyRulesTest::scrollValueToShow() {
    QFETCH(int, rows);
    QFETCH(int, areaHeight);
    QFETCH(int, row);
    QFETCH(int, scrollValue);
    QFETCH(int, expected);

    const ListGeometry geometry{rows, 24, areaHeight};
    const int value = geometry.ScrollValueToShow(row, scrollValue);
    QCOMPARE(value, expected);
    // Each answer must stay within the scroll range and keep the row's top at or below the area's
    // top. The bottom edge is checked only when the area holds whole rows, since in the 180-pixel
    // case the shown row may end below the area.
    QVERIFY(value >= 0 && value <= geometry.ScrollMaximum());
    QVERIFY(geometry.RowTop(row, value) >= 0);
    if (areaHeight % 24 == 0) {
        QVERIFY(geometry.RowTop(row, value) + 24 <= areaHeight);
    }
}

// The expected heights fit a rule of taking heading, button and 5 more pixels from the page and
// rounding down to whole rows. For example, 251 leaves 196, which gives 192, and 246 leaves 191,
// which gives 168.
void KeyRulesTest::listAreaHeight_data() {
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<int>("expected");

    // Heading 26, add button 24, rows 24.
    QTest::newRow("page of the window") << 251 << 192;
    QTest::newRow("exact fit") << 247 << 192;
    QTest::newRow("one pixel short of eight rows") << 246 << 168;
    QTest::newRow("room for one row") << 100 << 24;
    QTest::newRow("room for no row") << 60 << 0;
    QTest::newRow("page smaller than heading and insertion") << 40 << 0;
}

void KeyRulesTest::listAreaHeight() {
    QFETCH(int, pageHeight);
    QFETCH(int, expected);
    const int height = ListAreaHeight(pageHeight, 26, 24, 24);
    QCOMPARE(height, expected);
    QCOMPARE(height % 24, 0);
    // Every height is a whole number of rows, and a nonzero list leaves at least 26 + 24 + 5
    // pixels of the page for everything else.
    QVERIFY(pageHeight - height >= 26 + 24 + 5 || height == 0);
}

QTEST_APPLESS_MAIN(KeyRulesTest)
#include "test_keyrules.moc"
