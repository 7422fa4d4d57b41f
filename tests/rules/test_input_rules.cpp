/*
 * Tests how input fields filter single keys and pasted text, plus two editing helpers, with Qt
 * Test data rows. FilterNumericKey and UpperCaseKey each judge one character. FilterTypedKey and
 * FilterInput apply a whole InputRule to a key or to a string, and FilterInput also reports
 * whether anything was dropped. JoinLines turns line breaks into spaces while keeping the cursor
 * on the same text, and SelectAllText is checked on a real QLineEdit. Rows are built from the two
 * UTF-16 sets in FieldRules.h and from small InputRule values made by Rule.
 */
#include "kit/TextSelection.h"
#include "rules/FieldRules.h"
#include "rules/InputRules.h"

#include <QLineEdit>
#include <QTest>

using namespace orivreg;

namespace {

// Makes a QChar from a raw UTF-16 code, so rows can name control characters by number.
QChar Code(int code) {
    return QChar(static_cast<char16_t>(code));
}

const QString kPhoneSet = QString::fromUtf16(kPhoneExtraSet);
// Both sets are built once from UTF-16 constants; the rows expect kLetters to admit the capital
// 'X' but neither 'x' nor 'È'.
const QString kLetters = QString::fromUtf16(kCapitalLetters);

// Packs the four fields these tests vary into an InputRule; every other field keeps its default,
// and filterInput sets plusAsPrefix on top.
InputRule Rule(int maxLength, bool upperCase, bool numericOnly, const QString& extraSet) {
    InputRule rule;
    rule.maxLength = maxLength;
    rule.upperCase = upperCase;
    rule.numericOnly = numericOnly;
    rule.extraSet = extraSet;
    return rule;
}

}  // namespace

class InputRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A refused key comes back as a null QChar and a kept one unchanged. Digits pass even with an
    // empty set. Of the control codes here, 8 and 12 pass, while 3, 13, 22 and 24 are refused
    // whatever the set. Any other character passes only when the extra set lists it.
    void filterNumericKey_data() {
        QTest::addColumn<QChar>("typed");
        QTest::addColumn<QString>("extraSet");
        QTest::addColumn<bool>("kept");
        QTest::newRow("0") << QChar(u'0') << QString() << true;
        QTest::newRow("9") << QChar(u'9') << QString() << true;
        QTest::newRow("backspace") << Code(8) << QString() << true;
        QTest::newRow("code 12") << Code(12) << QString() << true;
        QTest::newRow("enter (13)") << Code(13) << QString() << false;
        QTest::newRow("ctrl+c (3)") << Code(3) << kPhoneSet << false;
        QTest::newRow("ctrl+v (22)") << Code(22) << kLetters << false;
        QTest::newRow("ctrl+x (24)") << Code(24) << QString() << false;
        QTest::newRow("letter, empty set") << QChar(u'a') << QString() << false;
        QTest::newRow("hyphen, empty set") << QChar(u'-') << QString() << false;
        QTest::newRow("space, empty set") << QChar(u' ') << QString() << false;
        QTest::newRow("hyphen, phone set") << QChar(u'-') << kPhoneSet << true;
        QTest::newRow("slash, phone set") << QChar(u'/') << kPhoneSet << true;
        QTest::newRow("full stop, phone set") << QChar(u'.') << kPhoneSet << true;
        QTest::newRow("space, phone set") << QChar(u' ') << kPhoneSet << true;
        QTest::newRow("plus, phone set") << QChar(u'+') << kPhoneSet << false;
        QTest::newRow("parenthesis, phone set") << QChar(u'(') << kPhoneSet << false;
        QTest::newRow("asterisk, phone set") << QChar(u'*') << kPhoneSet << false;
        QTest::newRow("question mark, phone set") << QChar(u'?') << kPhoneSet << false;
        QTest::newRow("number sign, phone set") << QChar(u'#') << kPhoneSet << false;
        QTest::newRow("square bracket, phone set") << QChar(u'[') << kPhoneSet << false;
        QTest::newRow("asterisk, letters") << QChar(u'*') << kLetters << false;
        QTest::newRow("question mark, letters") << QChar(u'?') << kLetters << false;
        QTest::newRow("number sign, letters") << QChar(u'#') << kLetters << false;
        QTest::newRow("square bracket, letters") << QChar(u'[') << kLetters << false;
        QTest::newRow("capital, letters") << QChar(u'X') << kLetters << true;
        QTest::newRow("small letter, letters") << QChar(u'x') << kLetters << false;
        QTest::newRow("accented capital, letters") << QChar(u'È') << kLetters << false;
        // The set is a plain list: no ranges, no wildcards.
        QTest::newRow("inside a-z") << QChar(u'b') << QStringLiteral("a-z") << false;
        // The hyphen passes only because it is one of the three characters in 'a-z'.
        QTest::newRow("hyphen of a-z") << QChar(u'-') << QStringLiteral("a-z") << true;
        QTest::newRow("bracket listed") << QChar(u'[') << QStringLiteral("[") << true;
        QTest::newRow("letter with * listed") << QChar(u'x') << QStringLiteral("*") << false;
        QTest::newRow("letter with ? listed") << QChar(u'x') << QStringLiteral("?") << false;
        QTest::newRow("digit with # listed") << QChar(u'x') << QStringLiteral("#") << false;
    }
    void filterNumericKey() {
        QFETCH(QChar, typed);
        QFETCH(QString, extraSet);
        QFETCH(bool, kept);
        // For a refusal the expected value is a default-constructed QChar, which is what the
        // filter returns for a dropped key.
        QCOMPARE(FilterNumericKey(typed, extraSet), kept ? typed : QChar());
    }

    // When asked, upper-casing also reaches accented small letters, so 'à' becomes 'À'. Capitals,
    // digits and control codes come back unchanged, and with upperCase false nothing changes.
    void upperCaseKey_data() {
        QTest::addColumn<QChar>("typed");
        QTest::addColumn<bool>("upperCase");
        QTest::addColumn<QChar>("result");
        QTest::newRow("a asked") << QChar(u'a') << true << QChar(u'A');
        QTest::newRow("a not asked") << QChar(u'a') << false << QChar(u'a');
        QTest::newRow("à asked") << QChar(u'à') << true << QChar(u'À');
        QTest::newRow("é asked") << QChar(u'é') << true << QChar(u'É');
        QTest::newRow("ù asked") << QChar(u'ù') << true << QChar(u'Ù');
        QTest::newRow("capital stays") << QChar(u'Q') << true << QChar(u'Q');
        QTest::newRow("digit stays") << QChar(u'7') << true << QChar(u'7');
        QTest::newRow("control code stays") << Code(22) << true << Code(22);
    }
    void upperCaseKey() {
        QFETCH(QChar, typed);
        QFETCH(bool, upperCase);
        QFETCH(QChar, result);
        QCOMPARE(UpperCaseKey(typed, upperCase), result);
    }

    // A VAT field upper-cases first, then filters.
    void filterTypedKey_data() {
        // The three columns give the result under three rules. vat is up to 16 characters,
        // upper-cased, digits plus capitals. capitals is upper-cased with anything allowed.
        // asTyped changes nothing. A null QChar means the key is dropped.
        QTest::addColumn<QChar>("typed");
        QTest::addColumn<QChar>("vat");
        QTest::addColumn<QChar>("capitals");
        QTest::addColumn<QChar>("asTyped");
        QTest::newRow("small x") << QChar(u'x') << QChar(u'X') << QChar(u'X') << QChar(u'x');
        QTest::newRow("digit") << QChar(u'4') << QChar(u'4') << QChar(u'4') << QChar(u'4');
        // 'è' becomes 'È' before filtering, and the capitals set does not list it, so the VAT
        // field drops it while the capitals field keeps it.
        QTest::newRow("accented e") << QChar(u'è') << QChar() << QChar(u'È') << QChar(u'è');
        QTest::newRow("hyphen") << QChar(u'-') << QChar() << QChar(u'-') << QChar(u'-');
        QTest::newRow("space") << QChar(u' ') << QChar() << QChar(u' ') << QChar(u' ');
        QTest::newRow("ctrl+v") << Code(22) << QChar() << Code(22) << Code(22);
    }
    void filterTypedKey() {
        QFETCH(QChar, typed);
        QFETCH(QChar, vat);
        QFETCH(QChar, capitals);
        QFETCH(QChar, asTyped);
        // The same typed key runs through all three rules, which differ in upper-casing and in
        // whether only digits and the set may pass.
        const InputRule vatRule = Rule(16, true, true, kLetters);
        const InputRule capitalsRule = Rule(40, true, false, {});
        const InputRule asTypedRule = Rule(120, false, false, {});
        QCOMPARE(FilterTypedKey(typed, vatRule), vat);
        QCOMPARE(FilterTypedKey(typed, capitalsRule), capitals);
        QCOMPARE(FilterTypedKey(typed, asTypedRule), asTyped);
    }

    // What a field takes of typed or pasted text: the field's own rule for each character, and
    // in a telephone field a "+" that starts the number as the prefix 00.
    void filterInput_data() {
        // before is the text the field already holds ahead of the inserted text; leftOut tells
        // whether any character of the input was dropped.
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("leftOut");
        QTest::newRow("plus at the start") << "+39 051 1234567" << true << ""
                                           << "0039 051 1234567" << false;
        // A plus counts as the start of the number when only blanks precede it, both in the field
        // and in the input. With '  ' before, ' +39' becomes ' 0039'.
        QTest::newRow("plus after blanks") << " +39" << true << "  "
                                           << " 0039" << false;
        // Digits already in the field make the plus an ordinary refused character, so it is
        // dropped and leftOut is set.
        QTest::newRow("plus after digits in the field") << "+39" << true << "051"
                                                        << "39" << true;
        // Only the first plus can turn into 00; the second is dropped like any refused character.
        QTest::newRow("second plus") << "+39 +051" << true << ""
                                     << "0039 051" << true;
        QTest::newRow("plus after a digit typed") << "3+9" << true << ""
                                                  << "39" << true;
        QTest::newRow("parentheses") << "(051) 123" << true << ""
                                     << "051 123" << true;
        // Without plusAsPrefix, as in this postcode-style rule, a leading plus is simply refused.
        QTest::newRow("plus in the postcode") << "+40121" << false << ""
                                              << "40121" << true;
        QTest::newRow("nothing to leave out") << "051-12/34.5" << true << ""
                                              << "051-12/34.5" << false;
        QTest::newRow("empty") << "" << true << ""
                               << "" << false;
    }
    void filterInput() {
        QFETCH(QString, input);
        QFETCH(bool, phone);
        QFETCH(QString, before);
        QFETCH(QString, text);
        QFETCH(bool, leftOut);
        // The longest expected text, '0039 051 1234567', has 16 characters, within the 22 this
        // rule allows.
        InputRule rule = Rule(22, false, true, phone ? kPhoneSet : QString());
        rule.plusAsPrefix = phone;
        const FilteredInput filtered = FilterInput(input, rule, before);
        QCOMPARE(filtered.text, text);
        QCOMPARE(filtered.leftOut, leftOut);
    }

    // Under the VAT rule the text is upper-cased and then filtered. Small letters pass once
    // capital, 'à' becomes 'À' and is dropped, blanks and hyphens are dropped, and a plus is just
    // dropped because the rule does not set plusAsPrefix.
    void filterInputUpperCasesBeforeFiltering_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("leftOut");
        QTest::newRow("small letters") << "rssmra85t10a562s"
                                       << "RSSMRA85T10A562S" << false;
        QTest::newRow("accented letter refused once upper-cased") << "àb1"
                                                                  << "B1" << true;
        QTest::newRow("blank and hyphen") << "IT 0123-4567897"
                                          << "IT01234567897" << true;
        QTest::newRow("plus is no prefix here") << "+1"
                                                << "1" << true;
    }
    void filterInputUpperCasesBeforeFiltering() {
        QFETCH(QString, input);
        QFETCH(QString, text);
        QFETCH(bool, leftOut);
        const InputRule vatRule = Rule(16, true, true, kLetters);
        const FilteredInput filtered = FilterInput(input, vatRule);
        QCOMPARE(filtered.text, text);
        QCOMPARE(filtered.leftOut, leftOut);
    }

    // Each line break becomes one space, so a CR LF pair shrinks the text by one, and the cursor
    // moves back by one when the pair lies before it. In the CR LF row the text has 25 characters
    // with the cursor at the end; the joined text has 24, and the cursor lands at 24.
    void joinLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("keptCursor");
        QTest::newRow("no break") << "via roma 1" << 10 << "via roma 1" << 10;
        QTest::newRow("CR LF inserted")
            << "via roma 1\r\n40121 bologna" << 25 << "via roma 1 40121 bologna" << 24;
        QTest::newRow("trailing LF") << "40121\n" << 6 << "40121 " << 6;
        // A lone CR, a lone LF and U+2028 are each one character, so replacing them keeps both the
        // length and the cursor.
        QTest::newRow("lone CR") << "ab\rcd" << 5 << "ab cd" << 5;
        QTest::newRow("inserted in the middle")
            << QStringLiteral("xxab\ncdyy") << 7 << "xxab cdyy" << 7;
        QTest::newRow("unicode line separator")
            << QStringLiteral("ab\u2028cd") << 5 << "ab cd" << 5;
        QTest::newRow("CR LF after the cursor") << "ab\r\ncd" << 1 << "ab cd" << 1;
        // Consecutive breaks are not merged; each one gives its own space.
        QTest::newRow("two breaks in a row") << "a\n\nb" << 4 << "a  b" << 4;
        QTest::newRow("empty") << "" << 0 << "" << 0;
    }
    void joinLines() {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QString, kept);
        QFETCH(int, keptCursor);
        // JoinLines edits both the text and the cursor in place, so the row's variables are
        // compared after the call.
        JoinLines(text, cursor);
        QCOMPARE(text, kept);
        QCOMPARE(cursor, keptCursor);
    }

    // The whole text must be selected from position 0 whatever the cursor was before; on an empty
    // box there is nothing to select.
    void selectAllTextSelectsTheWholeText() {
        QLineEdit box;
        box.setText(QStringLiteral("Bologna"));
        box.setCursorPosition(3);
        SelectAllText(box);
        QCOMPARE(box.selectionStart(), 0);
        QCOMPARE(box.selectedText(), QStringLiteral("Bologna"));
        box.clear();
        SelectAllText(box);
        QVERIFY(!box.hasSelectedText());
    }
};

// Supplies main() and the application object that the QLineEdit test needs, then runs every
// private slot.
QTEST_MAIN(InputRulesTest)
#include "test_input_rules.moc"
