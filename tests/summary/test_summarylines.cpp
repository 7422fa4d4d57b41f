/*
 * Data-driven checks of the helpers that build the summary page's text and geometry, with no
 * widgets involved. Each `_data` slot adds named rows, and QTest then runs the matching slot once
 * per row. That slot pulls the row with QFETCH, calls one helper and compares the result. The rows
 * for the customer lines pin down how separators and labels behave when neighbouring fields are
 * empty, blank or carry bidirectional text. The rows for the geometry helpers pin down rounding,
 * zero line heights and negative space. No widget is created, so QTEST_APPLESS_MAIN is enough.
 */
#include "rules/Palette.h"
#include "summary/SummaryLines.h"

#include <QTest>

using namespace orivreg;

// Registers CustomerData as a metatype; `addColumn<CustomerData>` and QFETCH need it to store the
// struct in a row.
Q_DECLARE_METATYPE(orivreg::CustomerData)

class SummaryLinesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void customerLines_data();
    void customerLines();
    void keyLine_data();
    void keyLine();
    void stripes();
    void wholeLinesHeight_data();
    void wholeLinesHeight();
    void scrollMaximum_data();
    void scrollMaximum();
};

void SummaryLinesTest::customerLines_data() {
    QTest::addColumn<CustomerData>("customer");
    QTest::addColumn<QStringList>("lines");

    CustomerData full;
    full.ragSociale = QStringLiteral("ROSSI SRL");
    full.estensione = QStringLiteral("MARIO ROSSI");
    full.codCli = QStringLiteral("12345");
    full.piva = QStringLiteral("01234567890");
    full.indirizzo = QStringLiteral("VIA ROMA 1");
    full.cap = QStringLiteral("40100");
    full.citta = QStringLiteral("BOLOGNA");
    full.provincia = QStringLiteral("BO");
    full.tel = QStringLiteral("051 123456");
    full.fax = QStringLiteral("051 654321");
    full.email = QStringLiteral("info@rossi.it");
    QTest::newRow("every field") << full
                                 << QStringList{
                                        QStringLiteral("ROSSI SRL - MARIO ROSSI - 12345"),
                                        QStringLiteral("P.I./C.F. 01234567890"),
                                        QStringLiteral("VIA ROMA 1 - 40100 BOLOGNA (BO)"),
                                        QStringLiteral("Tel.: 051 123456 - Fax: 051 654321 - "
                                                       "E-Mail: info@rossi.it")};

    CustomerData companyOnly;
    companyOnly.ragSociale = QStringLiteral("ROSSI SRL");
    // Empty fields leave empty strings, and the result always has four entries, so unused lines
    // are present but empty.
    QTest::newRow("only a company name")
        << companyOnly << QStringList{QStringLiteral("ROSSI SRL"), {}, {}, {}};

    CustomerData codeWithoutName = companyOnly;
    codeWithoutName.codCli = QStringLiteral("77");
    // The code follows the company with a single " - " even when the person's name is missing, so
    // no doubled separator appears.
    QTest::newRow("customer code without a person's name")
        << codeWithoutName << QStringList{QStringLiteral("ROSSI SRL - 77"), {}, {}, {}};

    CustomerData faxOnly;
    faxOnly.fax = QStringLiteral("051 654321");
    // The separator before "Fax:" is kept even with no telephone before it, so the line begins
    // with " - ".
    QTest::newRow("fax without telephone")
        << faxOnly << QStringList{{}, {}, {}, QStringLiteral(" - Fax: 051 654321")};

    CustomerData emailOnly;
    emailOnly.email = QStringLiteral("a@b.it");
    // The e-mail behaves like the fax: its leading " - " stays when nothing precedes it.
    QTest::newRow("e-mail alone") << emailOnly
                                  << QStringList{{}, {}, {}, QStringLiteral(" - E-Mail: a@b.it")};

    CustomerData cityWithoutPostcode;
    cityWithoutPostcode.indirizzo = QStringLiteral("VIA ROMA 1");
    cityWithoutPostcode.citta = QStringLiteral("BOLOGNA");
    QTest::newRow("city without postcode")
        << cityWithoutPostcode << QStringList{{}, {}, QStringLiteral("VIA ROMA 1 BOLOGNA"), {}};

    CustomerData provinceWithoutCity;
    provinceWithoutCity.indirizzo = QStringLiteral("VIA ROMA 1");
    provinceWithoutCity.provincia = QStringLiteral("BO");
    // The bracketed province is appended to the address with one space when neither postcode nor
    // city is present.
    QTest::newRow("province without city")
        << provinceWithoutCity << QStringList{{}, {}, QStringLiteral("VIA ROMA 1 (BO)"), {}};

    CustomerData postcodeWithoutAddress;
    postcodeWithoutAddress.cap = QStringLiteral("40100");
    // The postcode brings its own " - " separator, even when no address stands before it.
    QTest::newRow("postcode without address")
        << postcodeWithoutAddress << QStringList{{}, {}, QStringLiteral(" - 40100"), {}};

    CustomerData blanks;
    blanks.ragSociale = QStringLiteral("A");
    blanks.estensione = QStringLiteral(" ");
    blanks.piva = QStringLiteral("  ");
    blanks.tel = QStringLiteral(" ");
    QTest::newRow("blanks count as content") << blanks
                                             << QStringList{QStringLiteral("A -  "),
                                                            QStringLiteral("P.I./C.F.   "),
                                                            {},
                                                            QStringLiteral("Tel.:  ")};

    // A default-constructed CustomerData yields four empty lines.
    QTest::newRow("nothing") << CustomerData{} << QStringList{{}, {}, {}, {}};

    // A value with right-to-left letters or direction controls is shown between U+2068 (first
    // strong isolate) and U+2069 (pop directional isolate); plain values stay as typed.
    CustomerData override;
    override.ragSociale = QString::fromUtf16(u"\u202EACME");
    override.estensione = QStringLiteral("MARIO");
    override.codCli = QStringLiteral("C42");
    override.tel = QStringLiteral("051");
    override.email = QString::fromUtf16(u"a\u202Db@c.it");
    // Only the fields whose own value holds the control characters get the isolate pair. MARIO,
    // C42 and the telephone stay bare, while the company and the e-mail are wrapped.
    QTest::newRow("an override stays inside its value")
        << override
        << QStringList{QString::fromUtf16(u"\u2068\u202EACME\u2069 - MARIO - C42"),
                       {},
                       {},
                       QString::fromUtf16(u"Tel.: 051 - E-Mail: \u2068a\u202Db@c.it\u2069")};

    CustomerData hebrew;
    hebrew.indirizzo = QString::fromUtf16(u"\u05E9\u05DC\u05D5\u05DD 3");
    hebrew.cap = QStringLiteral("40100");
    hebrew.citta = QStringLiteral("BOLOGNA");
    // Right-to-left letters alone, with no control character, also trigger the isolate. The
    // postcode and city after them stay plain.
    QTest::newRow("right-to-left letters")
        << hebrew
        << QStringList{
               {},
               {},
               QString::fromUtf16(u"\u2068\u05E9\u05DC\u05D5\u05DD 3\u2069 - 40100 BOLOGNA"),
               {}};

    CustomerData strayPops;
    strayPops.ragSociale = QString::fromUtf16(u"A\u2069\u202E\u2067B");
    strayPops.estensione = QStringLiteral("C");
    // The stray pop would close the isolate early: it goes; the isolate opened inside is closed.
    QTest::newRow("a stray pop and an isolate left open")
        << strayPops
        << QStringList{QString::fromUtf16(u"\u2068A\u202E\u2067B\u2069\u2069 - C"), {}, {}, {}};
}

void SummaryLinesTest::customerLines() {
    QFETCH(CustomerData, customer);
    QFETCH(QStringList, lines);
    // The helper returns a fixed array of four. It is converted to a QStringList so that QCOMPARE
    // can print both lists on a mismatch.
    const std::array<QString, 4> built = CustomerSummaryLines(customer);
    QCOMPARE(QStringList(built.begin(), built.end()), lines);
}

void SummaryLinesTest::keyLine_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("line");

    // The key line is number, " - ", title, " (n.s.: MA-", number, ")". The code column never
    // appears in the text; the title passed in the entry is used as it is.
    QTest::newRow("plain") << QStringLiteral("123456") << QStringLiteral("Titolo di prova")
                           << QStringLiteral("ABCCD")
                           << QStringLiteral("123456 - Titolo di prova (n.s.: MA-123456)");
    QTest::newRow("title with accents and a leading asterisk")
        << QStringLiteral("000042") << QStringLiteral("*Codice · Civile è")
        << QStringLiteral("CCCD")
        << QStringLiteral("000042 - *Codice · Civile è (n.s.: MA-000042)");
    // A null title still leaves both separators, so two spaces sit between the dash and the
    // bracket.
    QTest::newRow("unknown title") << QStringLiteral("999999") << QString() << QStringLiteral("XCD")
                                   << QStringLiteral("999999 -  (n.s.: MA-999999)");
}

void SummaryLinesTest::keyLine() {
    QFETCH(QString, number);
    QFETCH(QString, title);
    QFETCH(QString, code);
    QFETCH(QString, line);
    QCOMPARE(KeySummaryLine(KeyEntry{number, code, title, true}), line);
}

void SummaryLinesTest::stripes() {
    // Stripes alternate by index parity, with even indices light grey and odd ones white. The
    // values 9 and 10 check that parity and not digit count decides.
    QCOMPARE(StripeColour(0), palette::kLightGrey);
    QCOMPARE(StripeColour(1), palette::kWhite);
    QCOMPARE(StripeColour(2), palette::kLightGrey);
    QCOMPARE(StripeColour(9), palette::kWhite);
    QCOMPARE(StripeColour(10), palette::kLightGrey);
}

void SummaryLinesTest::wholeLinesHeight_data() {
    QTest::addColumn<int>("available");
    QTest::addColumn<int>("lineHeight");
    QTest::addColumn<int>("height");

    // The available height is rounded down to whole lines: 127 / 16 is 7 lines, giving 7 * 16 =
    // 112. Likewise 15 px holds no 16 px line and gives 0.
    QTest::newRow("exact") << 112 << 16 << 112;
    QTest::newRow("remainder dropped") << 127 << 16 << 112;
    QTest::newRow("one pixel short of a line") << 15 << 16 << 0;
    // A zero line height returns the available height unchanged instead of dividing by zero, and a
    // negative available height gives 0.
    QTest::newRow("no line height") << 40 << 0 << 40;
    QTest::newRow("nothing available") << -3 << 16 << 0;
}

void SummaryLinesTest::wholeLinesHeight() {
    QFETCH(int, available);
    QFETCH(int, lineHeight);
    QFETCH(int, height);
    QCOMPARE(WholeLinesHeight(available, lineHeight), height);
}

void SummaryLinesTest::scrollMaximum_data() {
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("listHeight");
    QTest::addColumn<int>("lineHeight");
    QTest::addColumn<int>("maximum");

    // The maximum is lineCount minus the lines that fit: 91 / 13 = 7 shown, so 10 - 7 = 3.
    QTest::newRow("ten lines, seven shown") << 10 << 7 * 13 << 13 << 3;
    QTest::newRow("eight lines, seven shown") << 8 << 7 * 16 << 16 << 1;
    // Fractional fits are rounded half to even. Here 15 / 2 = 7.5 rounds to 8, giving 10 - 8 = 2.
    // In the next row 13 / 2 = 6.5 rounds to 6, giving 10 - 6 = 4.
    QTest::newRow("a half line rounds down to even") << 10 << 15 << 2 << 2;
    QTest::newRow("a half line rounds up to even") << 10 << 13 << 2 << 4;
    // The result never goes negative when every line fits, and a zero line height gives 0.
    QTest::newRow("all shown") << 3 << 7 * 16 << 16 << 0;
    QTest::newRow("no line height") << 10 << 100 << 0 << 0;
}

void SummaryLinesTest::scrollMaximum() {
    QFETCH(int, lineCount);
    QFETCH(int, listHeight);
    QFETCH(int, lineHeight);
    QFETCH(int, maximum);
    QCOMPARE(ScrollMaximum(lineCount, listHeight, lineHeight), maximum);
}

QTEST_APPLESS_MAIN(SummaryLinesTest)
#include "test_summarylines.moc"
