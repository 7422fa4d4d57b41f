/*
 * Tests the field format rules with Qt Test's table-driven pattern. Each slot ending in _data adds
 * named rows of inputs and expected results, and the slot of the same name without _data runs once
 * per row, reading the columns back with QFETCH and comparing them with the function's answer. The
 * single-purpose checks come first: foreign characters, phone digits, VAT-or-fiscal-code length,
 * wildcard patterns, e-mail shape and trimming. Then IsAcceptedValue is tested per FormatRule, and
 * last KeepsFormatRules is tested over a whole CustomerData. No state is shared between tests;
 * every row builds its own values.
 */
#include "rules/FieldRules.h"

#include <QTest>

using namespace orivreg;

// Registers FormatRule with the meta-type system, so QTest::addColumn<FormatRule> can hold it in
// the rows of isAcceptedValue_data.
Q_DECLARE_METATYPE(orivreg::FormatRule)

namespace {

// Built once from the UTF-16 constant kPhoneExtraSet so rows can pass it as a QString. The rows
// expect it to admit space, full stop, hyphen and slash, and to leave plus and parentheses
// foreign.
const QString kPhoneSet = QString::fromUtf16(kPhoneExtraSet);

}  // namespace

class FieldRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Text is foreign when any character is neither a digit '0' to '9' nor listed in the extra
    // set. An empty text has no foreign character, a space is foreign unless the set lists it, and
    // an Arabic-Indic digit is foreign because only ASCII digits count.
    void hasForeignCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("extraSet");
        QTest::addColumn<bool>("foreign");
        QTest::newRow("digits") << "40121" << QString() << false;
        QTest::newRow("empty") << "" << QString() << false;
        QTest::newRow("letter") << "4012a" << QString() << true;
        QTest::newRow("space, empty set") << "40 21" << QString() << true;
        QTest::newRow("phone separators") << "051 12.34-5/6" << kPhoneSet << false;
        QTest::newRow("plus") << "+39 051" << kPhoneSet << true;
        QTest::newRow("parenthesis") << "(051) 123" << kPhoneSet << true;
        // The set is a plain list of characters: a listed '*' admits only the asterisk, so the '?'
        // is still foreign, and 'a-z' is three characters, so 'b' is foreign.
        QTest::newRow("wildcards are characters") << "12*4?" << QStringLiteral("*") << true;
        QTest::newRow("listed wildcard") << "12*4" << QStringLiteral("*") << false;
        QTest::newRow("no ranges") << "12b" << QStringLiteral("a-z") << true;
        QTest::newRow("arabic-indic digit") << QStringLiteral("12\u0663") << QString() << true;
    }
    void hasForeignCharacters() {
        QFETCH(QString, text);
        QFETCH(QString, extraSet);
        QFETCH(bool, foreign);
        QCOMPARE(HasForeignCharacters(text, extraSet), foreign);
    }

    // Digits are counted wherever they stand, with separators and letters ignored, and six is the
    // least accepted: '12-34-5' has five and fails, while 'a1b2c3d4e5f6' has six and passes.
    void hasEnoughPhoneDigits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enough");
        QTest::newRow("seven digits") << "051 12.34" << true;
        QTest::newRow("five digits") << "12-34-5" << false;
        QTest::newRow("six digits") << "123456" << true;
        QTest::newRow("six among letters") << "a1b2c3d4e5f6" << true;
        QTest::newRow("empty") << "" << false;
    }
    void hasEnoughPhoneDigits() {
        QFETCH(QString, text);
        QFETCH(bool, enough);
        QCOMPARE(HasEnoughPhoneDigits(text), enough);
    }

    // Two shapes pass: exactly eleven characters that are all digits, or exactly sixteen
    // characters of any kind. Sixteen exclamation marks pass, so at that length only the count
    // decides; ten or eleven characters with a letter, and lengths 10, 12, 15 and 17, fail.
    void isValidVatOrFiscalCode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("eleven digits") << "12345678901" << true;
        QTest::newRow("ten digits and a letter") << "1234567890X" << false;
        QTest::newRow("fiscal code") << "RSSMRA80A01A944X" << true;
        QTest::newRow("any sixteen characters") << "!!!!!!!!!!!!!!!!" << true;
        QTest::newRow("ten digits") << "1234567890" << false;
        QTest::newRow("twelve") << "123456789012" << false;
        QTest::newRow("fifteen") << "RSSMRA80A01A944" << false;
        QTest::newRow("seventeen") << "RSSMRA80A01A944XY" << false;
        QTest::newRow("empty") << "" << false;
    }
    void isValidVatOrFiscalCode() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(IsValidVatOrFiscalCode(text), valid);
    }

    // Only '*' (any run of characters, including none) and '?' (exactly one character) are
    // wildcards, and the pattern must cover the whole text. The dot, brackets, '#', '^', '$' and
    // the backslash all stand for themselves.
    void matchesPattern_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");
        // The empty text separates the two wildcards: '*' matches it, while '?' needs one
        // character to consume.
        QTest::newRow("star matches empty") << ""
                                            << "*" << true;
        QTest::newRow("question needs one") << ""
                                            << "?" << false;
        QTest::newRow("star in the middle") << "abc"
                                            << "a*c" << true;
        QTest::newRow("question is exactly one") << "ac"
                                                 << "a?c" << false;
        // 'abcd' fails against 'a?c' because matching a prefix is not enough; the pattern has to
        // end where the text ends.
        QTest::newRow("whole text") << "abcd"
                                    << "a?c" << false;
        QTest::newRow("dot is literal") << "abc"
                                        << "a.c" << false;
        QTest::newRow("dot itself") << "a.c"
                                    << "a.c" << true;
        QTest::newRow("no character class") << "a"
                                            << "[a]" << false;
        QTest::newRow("bracket itself") << "[a]"
                                        << "[a]" << true;
        QTest::newRow("no digit wildcard") << "5"
                                           << "#" << false;
        QTest::newRow("number sign itself") << "#"
                                            << "#" << true;
        QTest::newRow("caret and dollar") << "^a$"
                                          << "^a$" << true;
        QTest::newRow("backslash") << "a\\b"
                                   << "a\\b" << true;
        // '*a*a*a*' needs three a's in order: 'aaa' fits with every star empty, while 'aa' runs
        // out of a's.
        QTest::newRow("stars backtrack") << "aaa"
                                         << "*a*a*a*" << true;
        QTest::newRow("too few") << "aa"
                                 << "*a*a*a*" << false;
        // Wildcards act only in the pattern. An asterisk in the text is an ordinary character,
        // matched by '?' but not by the literal 'b'.
        QTest::newRow("star in the text is a character") << "a*"
                                                         << "a?" << true;
        QTest::newRow("star in the text matches nothing else") << "a*"
                                                               << "ab" << false;
        // A 201-character text ending in 'b', tried against six stars and a final 'c' that can
        // never match. The refusal must come back even though the stars can be spread over the two
        // hundred a's in a great many ways.
        QTest::newRow("long backtracking")
            << QString(QString(200, u'a') + u'b') << "*a*a*a*a*a*c" << false;
    }
    void matchesPattern() {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);
        QCOMPARE(MatchesPattern(text, pattern), matches);
    }

    void isValidEmail_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "mario.rossi@oriv.it" << true;
        QTest::newRow("shortest") << "a@b.cd" << true;
        QTest::newRow("dot and one character") << "mario@oriv.i" << false;
        QTest::newRow("space inside") << "mario rossi@oriv.it" << false;
        QTest::newRow("trailing space") << "mario@oriv.it " << false;
        QTest::newRow("starts with the at sign") << "@oriv.it" << false;
        QTest::newRow("at sign then dot") << "mario@.it" << false;
        QTest::newRow("two dots after the at sign") << "mario@mail.oriv.it" << true;
        QTest::newRow("no at sign") << "mario.oriv.it" << false;
        QTest::newRow("nothing after the at sign") << "mario@" << false;
        QTest::newRow("empty") << "" << false;
        // A matcher that reads the dot as "any character" takes these.
        QTest::newRow("no dot") << "a@bcde" << false;
        QTest::newRow("question mark for the dot") << "a@b?cd" << false;
        QTest::newRow("asterisk for the dot") << "a@b*cd" << false;
        // A matcher that takes the last dot, or the first at sign, refuses these.
        QTest::newRow("earlier dot with two after it") << "a@b.cd.e" << true;
        QTest::newRow("second at sign") << "@a@b.cd" << true;
        // Wildcard characters in the address stand for themselves.
        QTest::newRow("question marks") << "?@?.??" << true;
        QTest::newRow("asterisks") << "*@*.**" << true;
        QTest::newRow("brackets") << "[a]@[b].[c]" << true;
        QTest::newRow("number signs") << "#@#.##" << true;
        // Only the space character is refused; a tab before the at sign still leaves the address
        // valid.
        QTest::newRow("tab is not a space") << "a\t@b.cd" << true;
    }
    void isValidEmail() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(IsValidEmail(text), valid);
    }

    // Only spaces at the two ends are removed. Inner spaces and a leading tab stay, and text made
    // only of spaces becomes empty.
    void trimSpaces_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("both ends") << "  mario@oriv.it  "
                                   << "mario@oriv.it";
        QTest::newRow("inside stays") << " a b "
                                      << "a b";
        QTest::newRow("only spaces") << "   "
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("tab stays") << "\ta@b.cd "
                                   << "\ta@b.cd";
    }
    void trimSpaces() {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(TrimSpaces(text), trimmed);
    }

    // The expected verdicts per rule: PostCode takes five digits and refuses four, letters or a
    // trailing space. Phone needs enough digits and refuses a plus. VatOrFiscalCode follows the
    // eleven-or-sixteen length. Email refuses a domain without a dot.
    void isAcceptedValue_data() {
        QTest::addColumn<FormatRule>("rule");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("postcode 40121") << FormatRule::PostCode << "40121" << true;
        QTest::newRow("postcode 4012") << FormatRule::PostCode << "4012" << false;
        QTest::newRow("postcode letters") << FormatRule::PostCode << "abcde" << false;
        QTest::newRow("postcode with space") << FormatRule::PostCode << "4012 " << false;
        // Every FormatRule accepts an empty value, as the four empty rows show; an unfilled field
        // passes whatever its rule.
        QTest::newRow("postcode empty") << FormatRule::PostCode << "" << true;
        QTest::newRow("phone 051 12.34") << FormatRule::Phone << "051 12.34" << true;
        QTest::newRow("phone 055/1234567") << FormatRule::Phone << "055/1234567" << true;
        QTest::newRow("phone 12-34-5") << FormatRule::Phone << "12-34-5" << false;
        QTest::newRow("phone plus") << FormatRule::Phone << "+39 051 1234567" << false;
        QTest::newRow("phone empty") << FormatRule::Phone << "" << true;
        QTest::newRow("vat eleven digits") << FormatRule::VatOrFiscalCode << "12345678901" << true;
        QTest::newRow("vat fiscal code")
            << FormatRule::VatOrFiscalCode << "RSSMRA80A01A944X" << true;
        QTest::newRow("vat thirteen") << FormatRule::VatOrFiscalCode << "1234567890123" << false;
        QTest::newRow("vat empty") << FormatRule::VatOrFiscalCode << "" << true;
        QTest::newRow("email valid") << FormatRule::Email << "mario@oriv.it" << true;
        QTest::newRow("email invalid") << FormatRule::Email << "mario@oriv" << false;
        QTest::newRow("email empty") << FormatRule::Email << "" << true;
    }
    void isAcceptedValue() {
        QFETCH(FormatRule, rule);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(IsAcceptedValue(rule, text), accepted);
    }

    // The values that reach the registration: every field with a format, one broken at a time.
    void keepsFormatRules_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("keeps");
        // The empty field name matches none of the names tested below, so this row checks the
        // valid baseline record untouched.
        QTest::newRow("all valid") << ""
                                   << "" << true;
        QTest::newRow("short postcode") << "cap"
                                        << "12" << false;
        QTest::newRow("postcode with a letter") << "cap"
                                                << "4012A" << false;
        QTest::newRow("ten-digit vat") << "piva"
                                       << "0123456789" << false;
        QTest::newRow("sixteen-character fiscal code") << "piva"
                                                       << "RSSMRA80A01H501U" << true;
        QTest::newRow("e-mail without dot") << "email"
                                            << "mario@oriv" << false;
        // Spaces around the e-mail are expected not to count against it here, although
        // IsValidEmail alone refuses a trailing space.
        QTest::newRow("e-mail with spaces around") << "email"
                                                   << "  mario@oriv.it " << true;
        QTest::newRow("telephone with five digits") << "tel"
                                                    << "12-34-5" << false;
        // A plus is refused in the fax number just as in a telephone number, even though the rest
        // would be valid.
        QTest::newRow("fax with a plus") << "fax"
                                         << "+39 051 123456" << false;
        QTest::newRow("empty fax") << "fax"
                                   << "" << true;
        QTest::newRow("empty vat") << "piva"
                                   << "" << true;
    }
    void keepsFormatRules() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        // Starts from a record whose formatted fields all keep their rules, so a failing row
        // points at the one field it overwrites.
        CustomerData data;
        data.ragSociale = QStringLiteral("ORIV SRL");
        data.cap = QStringLiteral("40121");
        data.piva = QStringLiteral("01234567890");
        data.email = QStringLiteral("mario@oriv.it");
        data.tel = QStringLiteral("051 123456");
        data.fax = QStringLiteral("051/654321");
        // Maps the row's field name to the member to overwrite. An unknown or empty name gives
        // nullptr, and the guard below then leaves the baseline as built.
        QString* target = field == u"cap"     ? &data.cap
                          : field == u"piva"  ? &data.piva
                          : field == u"email" ? &data.email
                          : field == u"tel"   ? &data.tel
                          : field == u"fax"   ? &data.fax
                                              : nullptr;
        if (target) {
            *target = value;
        }
        // QTEST fetches the 'keeps' column by name and compares it with the result, which is why
        // that column has no QFETCH.
        QTEST(KeepsFormatRules(data), "keeps");
    }
};

// Supplies main(): it creates the application object and runs every private slot of
// FieldRulesTest, each _data-backed test once per row.
QTEST_MAIN(FieldRulesTest)
#include "test_field_rules.moc"
