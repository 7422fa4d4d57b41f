/*
 * Tests the checks on Italian codes: the VAT number's check digit, the fiscal code's shape and
 * check letter, the province codes, and DoubtAboutVatOrFiscalCode, which names the kind of problem
 * in a value. Each check has data rows with chosen inputs. Where the possible values are few, a
 * loop tries them all: every last digit of a VAT number, every last letter of a fiscal code, and
 * every pair of capitals against the province list. Only ASCII digits and capitals count;
 * Arabic-Indic, fullwidth and accented characters are refused wherever they are tried.
 */
#include "rules/ItalianCodes.h"

#include <QStringList>
#include <QTest>

using namespace orivreg;

// Registers Doubt so QTest::addColumn<Doubt> can store it in the rows of
// doubtAboutVatOrFiscalCode_data.
Q_DECLARE_METATYPE(orivreg::Doubt)

namespace {

// Every expected check digit and check letter below was worked out by hand from the published
// tables, never by the code under test.

// The province codes in use, the Sardinian ones still met in addresses, and abroad.
const QStringList kProvinces = {
    u"AG"_qs, u"AL"_qs, u"AN"_qs, u"AO"_qs, u"AP"_qs, u"AQ"_qs, u"AR"_qs, u"AT"_qs, u"AV"_qs,
    u"BA"_qs, u"BG"_qs, u"BI"_qs, u"BL"_qs, u"BN"_qs, u"BO"_qs, u"BR"_qs, u"BS"_qs, u"BT"_qs,
    u"BZ"_qs, u"CA"_qs, u"CB"_qs, u"CE"_qs, u"CH"_qs, u"CL"_qs, u"CN"_qs, u"CO"_qs, u"CR"_qs,
    u"CS"_qs, u"CT"_qs, u"CZ"_qs, u"EN"_qs, u"FC"_qs, u"FE"_qs, u"FG"_qs, u"FI"_qs, u"FM"_qs,
    u"FR"_qs, u"GE"_qs, u"GO"_qs, u"GR"_qs, u"IM"_qs, u"IS"_qs, u"KR"_qs, u"LC"_qs, u"LE"_qs,
    u"LI"_qs, u"LO"_qs, u"LT"_qs, u"LU"_qs, u"MB"_qs, u"MC"_qs, u"ME"_qs, u"MI"_qs, u"MN"_qs,
    u"MO"_qs, u"MS"_qs, u"MT"_qs, u"NA"_qs, u"NO"_qs, u"NU"_qs, u"OR"_qs, u"PA"_qs, u"PC"_qs,
    u"PD"_qs, u"PE"_qs, u"PG"_qs, u"PI"_qs, u"PN"_qs, u"PO"_qs, u"PR"_qs, u"PT"_qs, u"PU"_qs,
    u"PV"_qs, u"PZ"_qs, u"RA"_qs, u"RC"_qs, u"RE"_qs, u"RG"_qs, u"RI"_qs, u"RM"_qs, u"RN"_qs,
    u"RO"_qs, u"SA"_qs, u"SI"_qs, u"SO"_qs, u"SP"_qs, u"SR"_qs, u"SS"_qs, u"SU"_qs, u"SV"_qs,
    u"TA"_qs, u"TE"_qs, u"TN"_qs, u"TO"_qs, u"TP"_qs, u"TR"_qs, u"TS"_qs, u"TV"_qs, u"UD"_qs,
    u"VA"_qs, u"VB"_qs, u"VC"_qs, u"VE"_qs, u"VI"_qs, u"VR"_qs, u"VT"_qs, u"VV"_qs, u"CI"_qs,
    u"OG"_qs, u"OT"_qs, u"VS"_qs, u"EE"_qs};

}  // namespace

class ItalianCodesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // VatCheckDigit returns the digit that completes ten digits. The expected digits follow this
    // sum: digits in odd places count as they are, digits in even places are doubled with 9
    // subtracted from results above 9, and the check digit is (10 - sum mod 10) mod 10. For
    // 0123456789 the odd places give 0+2+4+6+8 = 20 and the even places 2+6+1+5+9 = 23, so the sum
    // is 43 and the check digit is 7.
    void vatCheckDigit_data() {
        QTest::addColumn<QString>("firstTen");
        QTest::addColumn<QChar>("checkDigit");
        QTest::newRow("0123456789") << "0123456789" << QChar(u'7');
        QTest::newRow("1234567890") << "1234567890" << QChar(u'3');
        // A sum that is a multiple of ten gives 0, not 10.
        QTest::newRow("0976543210") << "0976543210" << QChar(u'0');
        QTest::newRow("0074311015") << "0074311015" << QChar(u'7');
        // The doubled 9 of the tenth place counts as 9, the doubled 5 as 1.
        QTest::newRow("0283975099") << "0283975099" << QChar(u'5');
        QTest::newRow("1000000009") << "1000000009" << QChar(u'0');
        // A wrong length, a letter, a space or non-ASCII digits all give a null QChar instead of a
        // digit.
        QTest::newRow("nine digits") << "012345678" << QChar();
        QTest::newRow("eleven digits") << "01234567897" << QChar();
        QTest::newRow("a letter") << "012345678X" << QChar();
        QTest::newRow("a space") << "01234 6789" << QChar();
        QTest::newRow("arabic-indic digit") << QStringLiteral("012345678\u0669") << QChar();
        QTest::newRow("fullwidth digits")
            << QStringLiteral("\uff10\uff11\uff12\uff13\uff14\uff15\uff16\uff17\uff18\uff19")
            << QChar();
        QTest::newRow("empty") << "" << QChar();
    }
    void vatCheckDigit() {
        QFETCH(QString, firstTen);
        QFETCH(QChar, checkDigit);
        QCOMPARE(VatCheckDigit(firstTen), checkDigit);
    }

    // The rows expect eleven ASCII digits whose last equals VatCheckDigit of the first ten.
    // 12345678901 ends in 1 where 3 is due. Swapping the first two digits puts each in a place of
    // the other parity: the sum becomes 42, the check digit 8, and the final 7 no longer fits.
    void hasValidVatCheckDigit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("01234567897") << "01234567897" << true;
        QTest::newRow("12345678903") << "12345678903" << true;
        QTest::newRow("09765432100") << "09765432100" << true;
        QTest::newRow("00743110157") << "00743110157" << true;
        QTest::newRow("02839750995") << "02839750995" << true;
        QTest::newRow("12345678901") << "12345678901" << false;
        QTest::newRow("01234567890") << "01234567890" << false;
        QTest::newRow("two digits swapped") << "10234567897" << false;
        QTest::newRow("ten digits") << "0123456789" << false;
        QTest::newRow("twelve digits") << "012345678977" << false;
        QTest::newRow("ten digits and a letter") << "0123456789X" << false;
        QTest::newRow("a fiscal code") << "RSSMRA85T10A562S" << false;
        QTest::newRow("empty") << "" << false;
    }
    void hasValidVatCheckDigit() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(HasValidVatCheckDigit(text), valid);
    }

    // Of the ten digits that can close a VAT number, the check digit alone makes it valid.
    void onlyTheCheckDigitCompletesAVatNumber_data() {
        QTest::addColumn<QString>("firstTen");
        QTest::addColumn<QChar>("checkDigit");
        QTest::newRow("0123456789") << "0123456789" << QChar(u'7');
        QTest::newRow("0976543210") << "0976543210" << QChar(u'0');
        QTest::newRow("0283975099") << "0283975099" << QChar(u'5');
    }
    void onlyTheCheckDigitCompletesAVatNumber() {
        QFETCH(QString, firstTen);
        QFETCH(QChar, checkDigit);
        // Tries all ten last digits; only the expected check digit may be accepted, and every
        // other one must be refused.
        for (char16_t last = u'0'; last <= u'9'; ++last) {
            const QString number = firstTen + QChar(last);
            QCOMPARE(HasValidVatCheckDigit(number), QChar(last) == checkDigit);
        }
    }

    // Only the shape is checked: sixteen ASCII capitals and digits in fixed places, where a digit
    // place may also hold a substitute letter. The rows use L, M, N, P, Q, R, S, T, U and V as
    // substitutes and refuse A, O and W in digit places. They also refuse a digit in a letter
    // place, small or non-ASCII letters, and the month letters F and Z, while T, A and M pass. The
    // day 45 passes too.
    void isWellFormedFiscalCode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wellFormed");
        QTest::newRow("RSSMRA85T10A562S") << "RSSMRA85T10A562S" << true;
        QTest::newRow("RSSMRA80A01H501U") << "RSSMRA80A01H501U" << true;
        QTest::newRow("a woman's day, plus 40") << "BNCLRA70M45F205I" << true;
        // The shape only: a wrong check letter is another matter.
        QTest::newRow("wrong check letter") << "RSSMRA85T10A562T" << true;
        QTest::newRow("substitutes in the year") << "RSSMRAURT10A562S" << true;
        QTest::newRow("substitutes in the day") << "RSSMRA85TMLA562S" << true;
        QTest::newRow("substitutes in the place") << "RSSMRA85T10ARSNS" << true;
        QTest::newRow("every digit substituted") << "RSSMRAURTMLARSNL" << true;
        QTest::newRow("substitutes L to S") << "AAAAAALMANPAQRSA" << true;
        QTest::newRow("substitutes T to P") << "AAAAAATUAVLAMNPA" << true;
        QTest::newRow("a letter that stands for no digit") << "RSSMRAA5T10A562S" << false;
        QTest::newRow("O is no substitute") << "RSSMRA85T1OA562S" << false;
        QTest::newRow("W is no substitute") << "RSSMRA85T10A56WS" << false;
        QTest::newRow("a digit in the surname") << "R5SMRA85T10A562S" << false;
        QTest::newRow("a digit for the month") << "RSSMRA851110A562" << false;
        QTest::newRow("month letter F") << "RSSMRA85F10A562S" << false;
        QTest::newRow("month letter Z") << "RSSMRA85Z10A562B" << false;
        QTest::newRow("a digit for the place letter") << "RSSMRA85T101562S" << false;
        QTest::newRow("a digit for the check letter") << "RSSMRA85T10A5621" << false;
        QTest::newRow("sixteen digits") << "1234567890123456" << false;
        QTest::newRow("lower case") << "rssmra85t10a562s" << false;
        QTest::newRow("one small letter") << "RSSMRA85T10A562s" << false;
        QTest::newRow("accented capital") << QStringLiteral("RSSMR\u00c085T10A562S") << false;
        QTest::newRow("fullwidth capital") << QStringLiteral("RSSMRA85T10A562\uff33") << false;
        QTest::newRow("fifteen") << "RSSMRA85T10A562" << false;
        QTest::newRow("seventeen") << "RSSMRA85T10A562SX" << false;
        QTest::newRow("ten digits and a letter") << "0123456789X" << false;
        QTest::newRow("empty") << "" << false;
    }
    void isWellFormedFiscalCode() {
        QFETCH(QString, text);
        QFETCH(bool, wellFormed);
        QCOMPARE(IsWellFormedFiscalCode(text), wellFormed);
    }

    // FiscalCodeCheckLetter returns the sixteenth character for fifteen given ones. A length other
    // than fifteen, or a space, hyphen, small letter or accented capital, gives a null QChar.
    void fiscalCodeCheckLetter_data() {
        QTest::addColumn<QString>("firstFifteen");
        QTest::addColumn<QChar>("checkLetter");
        QTest::newRow("RSSMRA85T10A562") << "RSSMRA85T10A562" << QChar(u'S');
        QTest::newRow("RSSMRA80A01H501") << "RSSMRA80A01H501" << QChar(u'U');
        QTest::newRow("BNCLRA70M45F205") << "BNCLRA70M45F205" << QChar(u'I');
        // Homonyms: the letters are counted as they stand, not as the digits they replace.
        QTest::newRow("RSSMRA85T10A56N") << "RSSMRA85T10A56N" << QChar(u'H');
        QTest::newRow("RSSMRA85T10A5SN") << "RSSMRA85T10A5SN" << QChar(u'T');
        QTest::newRow("RSSMRAURTMLARSN") << "RSSMRAURTMLARSN" << QChar(u'L');
        QTest::newRow("RSSMRA80A01H5LM") << "RSSMRA80A01H5LM" << QChar(u'X');
        // Between them, every letter and digit in an odd place and in an even one.
        QTest::newRow("ABCDEFGHIJKLMNO") << "ABCDEFGHIJKLMNO" << QChar(u'Z');
        QTest::newRow("BCDEFGHIJKLMNOP") << "BCDEFGHIJKLMNOP" << QChar(u'L');
        QTest::newRow("PQRSTUVWXYZ0123") << "PQRSTUVWXYZ0123" << QChar(u'K');
        QTest::newRow("QRSTUVWXYZ01234") << "QRSTUVWXYZ01234" << QChar(u'W');
        QTest::newRow("567895678956789") << "567895678956789" << QChar(u'D');
        QTest::newRow("678956789567895") << "678956789567895" << QChar(u'B');
        // Any digits and capitals have a check letter, whatever their shape.
        QTest::newRow("fifteen zeros") << "000000000000000" << QChar(u'I');
        QTest::newRow("month letter Z") << "RSSMRA85Z10A562" << QChar(u'B');
        QTest::newRow("fourteen") << "RSSMRA85T10A56" << QChar();
        QTest::newRow("sixteen") << "RSSMRA85T10A562S" << QChar();
        QTest::newRow("lower case") << "rssmra85t10a562" << QChar();
        QTest::newRow("a space") << "RSSMRA85T10A 62" << QChar();
        QTest::newRow("a hyphen") << "RSSMRA-5T10A562" << QChar();
        QTest::newRow("accented capital") << QStringLiteral("RSSMR\u00c085T10A562") << QChar();
        QTest::newRow("empty") << "" << QChar();
    }
    void fiscalCodeCheckLetter() {
        QFETCH(QString, firstFifteen);
        QFETCH(QChar, checkLetter);
        QCOMPARE(FiscalCodeCheckLetter(firstFifteen), checkLetter);
    }

    // HasValidFiscalCode needs both the shape and the matching check letter. A homonym passes only
    // with the letter computed over its substituted form.
    void hasValidFiscalCode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("RSSMRA85T10A562S") << "RSSMRA85T10A562S" << true;
        QTest::newRow("RSSMRA80A01H501U") << "RSSMRA80A01H501U" << true;
        QTest::newRow("BNCLRA70M45F205I") << "BNCLRA70M45F205I" << true;
        QTest::newRow("homonym, one substitute") << "RSSMRA85T10A56NH" << true;
        QTest::newRow("homonym, two substitutes") << "RSSMRA85T10A5SNT" << true;
        QTest::newRow("homonym, every digit substituted") << "RSSMRAURTMLARSNL" << true;
        QTest::newRow("homonym of RSSMRA80A01H501U") << "RSSMRA80A01H5LMX" << true;
        QTest::newRow("RSSMRA85T10A562T") << "RSSMRA85T10A562T" << false;
        // A digit substituted, the check letter of the unsubstituted code kept.
        QTest::newRow("homonym with the old check letter") << "RSSMRA85T10A56NS" << false;
        // The right check letter does not mend a wrong shape.
        QTest::newRow("month letter Z") << "RSSMRA85Z10A562B" << false;
        QTest::newRow("lower case") << "rssmra85t10a562s" << false;
        QTest::newRow("sixteen digits") << "1234567890123456" << false;
        QTest::newRow("fifteen") << "RSSMRA85T10A562" << false;
        QTest::newRow("a VAT number") << "01234567897" << false;
        QTest::newRow("empty") << "" << false;
    }
    void hasValidFiscalCode() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(HasValidFiscalCode(text), valid);
    }

    // Of the twenty-six letters that can close a well-formed code, the check letter alone does.
    void onlyTheCheckLetterCompletesAFiscalCode_data() {
        QTest::addColumn<QString>("firstFifteen");
        QTest::addColumn<QChar>("checkLetter");
        QTest::newRow("RSSMRA85T10A562") << "RSSMRA85T10A562" << QChar(u'S');
        QTest::newRow("RSSMRAURTMLARSN") << "RSSMRAURTMLARSN" << QChar(u'L');
    }
    void onlyTheCheckLetterCompletesAFiscalCode() {
        QFETCH(QString, firstFifteen);
        QFETCH(QChar, checkLetter);
        // Tries every capital as the sixteenth character; only the expected check letter may be
        // accepted, both for a plain code and for one with every digit substituted.
        for (char16_t last = u'A'; last <= u'Z'; ++last) {
            const QString code = firstFifteen + QChar(last);
            QCOMPARE(HasValidFiscalCode(code), QChar(last) == checkLetter);
        }
    }

    // The rows expect an exact match against the list: case counts, surrounding blanks are not
    // trimmed, and only two-character texts can match. Every listed code gets its own row, named
    // by the code, so a failure names the province.
    void provinceCodes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("province");
        for (const QString& code : kProvinces) {
            QTest::newRow(qPrintable(code)) << code << true;
        }
        QTest::newRow("XY") << "XY" << false;
        QTest::newRow("Ro") << "Ro" << false;
        QTest::newRow("ro") << "ro" << false;
        QTest::newRow("ee") << "ee" << false;
        QTest::newRow("R") << "R" << false;
        QTest::newRow("ROM") << "ROM" << false;
        QTest::newRow("ROMA") << "ROMA" << false;
        QTest::newRow("RO and a blank") << "RO " << false;
        QTest::newRow("a blank and RO") << " RO" << false;
        QTest::newRow("R and zero") << "R0" << false;
        QTest::newRow("fullwidth RO") << QStringLiteral("\uff32\uff2f") << false;
        QTest::newRow("empty") << "" << false;
    }
    void provinceCodes() {
        QFETCH(QString, text);
        QFETCH(bool, province);
        QCOMPARE(IsProvinceCode(text), province);
    }

    // No two capitals are a province but those of the list.
    void noOtherPairOfCapitalsIsAProvince() {
        // Checks all 26 × 26 = 676 pairs of capitals both ways: a listed pair must be accepted and
        // any other refused, with the failing pair named in the message.
        for (char16_t first = u'A'; first <= u'Z'; ++first) {
            for (char16_t second = u'A'; second <= u'Z'; ++second) {
                const QString code = QString(QChar(first)) + QChar(second);
                QVERIFY2(IsProvinceCode(code) == kProvinces.contains(code), qPrintable(code));
            }
        }
    }

    // An eleven-digit value with a wrong check digit gives VatCheckDigit. A sixteen-character
    // value gives FiscalCodeShape when its shape is wrong, otherwise FiscalCodeCheckLetter when
    // the letter is wrong. Valid values give None.
    void doubtAboutVatOrFiscalCode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Doubt>("doubt");
        QTest::newRow("valid VAT number") << "01234567897" << Doubt::None;
        QTest::newRow("wrong check digit") << "01234567890" << Doubt::VatCheckDigit;
        QTest::newRow("12345678901") << "12345678901" << Doubt::VatCheckDigit;
        QTest::newRow("valid fiscal code") << "RSSMRA85T10A562S" << Doubt::None;
        QTest::newRow("valid homonym") << "RSSMRA85T10A56NH" << Doubt::None;
        QTest::newRow("wrong check letter") << "RSSMRA85T10A562T" << Doubt::FiscalCodeCheckLetter;
        QTest::newRow("homonym with the old check letter")
            << "RSSMRA85T10A56NS" << Doubt::FiscalCodeCheckLetter;
        // Sixteen digits are judged as a fiscal code by their length, and are doubted for shape,
        // not for a VAT check digit.
        QTest::newRow("sixteen digits") << "1234567890123456" << Doubt::FiscalCodeShape;
        QTest::newRow("wrong month letter") << "RSSMRA85Z10A562B" << Doubt::FiscalCodeShape;
        QTest::newRow("lower case") << "rssmra85t10a562s" << Doubt::FiscalCodeShape;
        // Two VAT numbers run together by an edit.
        QTest::newRow("a mix of two VAT numbers") << "0123456789712345" << Doubt::FiscalCodeShape;
        // What the format rule refuses is left to it.
        QTest::newRow("ten digits and a letter") << "0123456789X" << Doubt::None;
        QTest::newRow("ten digits") << "0123456789" << Doubt::None;
        QTest::newRow("twelve digits") << "012345678977" << Doubt::None;
        QTest::newRow("fifteen") << "RSSMRA85T10A562" << Doubt::None;
        QTest::newRow("seventeen") << "RSSMRA85T10A562SX" << Doubt::None;
        QTest::newRow("empty") << "" << Doubt::None;
    }
    void doubtAboutVatOrFiscalCode() {
        QFETCH(QString, text);
        QFETCH(Doubt, doubt);
        QCOMPARE(DoubtAboutVatOrFiscalCode(text), doubt);
    }
};

// Supplies main(), which runs every private slot of ItalianCodesTest, each _data-backed test once
// per row.
QTEST_MAIN(ItalianCodesTest)
#include "test_italian_codes.moc"
