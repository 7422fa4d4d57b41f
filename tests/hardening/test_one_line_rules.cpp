/*
 * Table-driven checks of four string rules. RemoveControlCharacters edits a string and a cursor
 * position in place, and SingleLineText turns pasted text into one line. FittingStart cuts a
 * string to a number of UTF-16 units without splitting a grapheme cluster, and EscapeQueryValue
 * percent-escapes ASCII controls. None needs an application object, hence QTEST_APPLESS_MAIN.
 */
#include "rules/InputRules.h"
#include "submit/QueryEscaping.h"

#include <QTest>

using namespace orivreg;

// The rules that keep what reaches a one-line field, and from there the registration address,
// whole and harmless.
class OneLineRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void removeControlCharacters_data();
    void removeControlCharacters();
    void singleLineText_data();
    void singleLineText();
    void fittingStart_data();
    void fittingStart();
    void escapesAsciiControls_data();
    void escapesAsciiControls();
};

// The cursor moves back by the number of characters removed before it; removals after it leave it
// where it is.
void OneLineRulesTest::removeControlCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("keptCursor");

    QTest::newRow("plain") << "Rossi" << 5 << "Rossi" << 5;
    // A tab becomes a blank in place, so length and cursor stay.
    QTest::newRow("tab becomes a blank") << "a\tb" << 3 << "a b" << 3;
    // The explicit length 3 keeps the NUL inside the string.
    QTest::newRow("NUL before the cursor") << QString::fromUtf16(u"a\0b", 3) << 3 << "ab" << 2;
    QTest::newRow("NUL after the cursor") << QString::fromUtf16(u"a\0b", 3) << 1 << "ab" << 1;
    // Five of the seven characters are controls, so cursor 7 becomes 2.
    QTest::newRow("C0, DEL and C1")
        << QString::fromUtf16(u"\u0001a\u001f\u007fb\u0080\u009f") << 7 << "ab" << 2;
    QTest::newRow("format characters stay") << QString::fromUtf16(u"\u200F\u202Ex\u200D") << 4
                                            << QString::fromUtf16(u"\u200F\u202Ex\u200D") << 4;
    QTest::newRow("lone high surrogate at the end")
        << QString::fromUtf16(u"ab\xD83D", 3) << 3 << "ab" << 2;
    QTest::newRow("lone low surrogate") << QString::fromUtf16(
                                               u"\xDE00"
                                               u"ab",
                                               3)
                                        << 0 << "ab" << 0;
    QTest::newRow("pair kept") << QString::fromUtf16(u"a\U0001F600") << 3
                               << QString::fromUtf16(u"a\U0001F600") << 3;
    // The halves are judged as they stand, so removing the NUL between them does not join them:
    // all three characters go.
    QTest::newRow("pair split by a control")
        << QString::fromUtf16(u"\xD83D\u0000\xDE00", 3) << 3 << "" << 0;
}

void OneLineRulesTest::removeControlCharacters() {
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, kept);
    QFETCH(int, keptCursor);
    RemoveControlCharacters(text, cursor);
    QCOMPARE(text, kept);
    QCOMPARE(cursor, keptCursor);
}

void OneLineRulesTest::singleLineText_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("line");

    QTest::newRow("one line") << "Via Roma 1"
                              << "Via Roma 1";
    // Each kind of break, CR LF counted as one, becomes a single blank; nothing is trimmed, so a
    // leading break leaves a leading blank.
    QTest::newRow("LF") << "a\nb"
                        << "a b";
    QTest::newRow("CR LF") << "a\r\nb"
                           << "a b";
    QTest::newRow("CR") << "a\rb"
                        << "a b";
    QTest::newRow("vertical tab") << "a\vb"
                                  << "a b";
    QTest::newRow("next line") << QString::fromUtf16(u"a\u0085b") << "a b";
    QTest::newRow("paragraph separator") << QString::fromUtf16(u"a\u2029b") << "a b";
    QTest::newRow("break first") << "\nab"
                                 << " ab";
    QTest::newRow("two-line address") << "VIA ROMA 1\r\n40121 BOLOGNA"
                                      << "VIA ROMA 1 40121 BOLOGNA";
    // Seven units: tab becomes a blank, NUL and U+0001 go, LF becomes a blank.
    QTest::newRow("controls in every line")
        << QString::fromUtf16(u"a\t\u0000b\nc\u0001", 7) << "a b c";
}

void OneLineRulesTest::singleLineText() {
    QFETCH(QString, pasted);
    QFETCH(QString, line);
    QCOMPARE(SingleLineText(pasted), line);
}

void OneLineRulesTest::fittingStart_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("start");

    const QString grin = QString::fromUtf16(u"\U0001F600");
    const QString italy = QString::fromUtf16(u"\U0001F1EE\U0001F1F9");
    const QString family = QString::fromUtf16(u"\U0001F468\u200D\U0001F469\u200D\U0001F467");
    QTest::newRow("fits") << "abc" << 3 << "abc";
    QTest::newRow("no room") << "abc" << 0 << "";
    QTest::newRow("plain cut") << "abcdef" << 4 << "abcd";
    // "a" plus two surrogate pairs is 5 units; 3 hold "a" and one pair.
    QTest::newRow("cut between pairs") << u"a" + grin + grin << 3 << u"a" + grin;
    QTest::newRow("cut inside a pair") << u"ab" + grin << 3 << "ab";
    // "e" with two combining accents is one 3-unit cluster, and with "a" it needs 4, so only "a"
    // fits.
    QTest::newRow("accent stays with its letter")
        << QString::fromUtf16(u"ae\u0301\u0300x") << 3 << "a";
    QTest::newRow("flag kept") << u"a" + italy + italy << 5 << u"a" + italy;
    // Each flag is 4 units: 7 hold "a" and one flag, never half of the second.
    QTest::newRow("flag not split") << u"a" + italy + italy << 7 << u"a" + italy;
    // Three indicators pair from the first, so the first two form a 4-unit cluster.
    QTest::newRow("indicators pair from the first")
        << QString::fromUtf16(u"\U0001F1EE") + italy << 4
        << QString::fromUtf16(u"\U0001F1EE\U0001F1EE");
    // The family sequence is 8 units, 9 with "x", so room 8 keeps only "x".
    QTest::newRow("emoji sequence whole") << u"x" + family << 8 << "x";
    QTest::newRow("skin tone stays with its hand")
        << QString::fromUtf16(u"a\U0001F44D\U0001F3FD") << 4 << "a";
}

void OneLineRulesTest::fittingStart() {
    QFETCH(QString, text);
    QFETCH(int, room);
    QFETCH(QString, start);
    QCOMPARE(FittingStart(text, room), start);
}

// Only ASCII controls and the percent sign are escaped, in uppercase hex.
void OneLineRulesTest::escapesAsciiControls_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");

    QTest::newRow("NUL") << QString::fromUtf16(u"a\0b", 3) << "a%00b";
    QTest::newRow("tab") << "a\tb"
                         << "a%09b";
    QTest::newRow("line breaks") << "a\r\nb"
                                 << "a%0D%0Ab";
    QTest::newRow("unit separator and delete") << QString::fromUtf16(u"\u001f\u007f") << "%1F%7F";
    QTest::newRow("with a percent sign") << "%\t"
                                         << "%25%09";
    QTest::newRow("C1 left to the browser")
        << QString::fromUtf16(u"\u0085") << QString::fromUtf16(u"\u0085");
}

void OneLineRulesTest::escapesAsciiControls() {
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(EscapeQueryValue(text), escaped);
}

QTEST_APPLESS_MAIN(OneLineRulesTest)
#include "test_one_line_rules.moc"
