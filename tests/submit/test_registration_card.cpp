/*
 * Tests the registration card's layout and printing, measured in twips (20 per point, 1440 per
 * inch). It covers designed label positions, fonts and sizes, caption and value rows, key lines,
 * the place and date, direction marks around typed values, and how long values shrink or wrap.
 * Label sizes are compared, within a small slack, against widths measured outside Qt and kept in a
 * table. Printed cards go through FakePrinterService into a PDF that pdftotext and pdfinfo read
 * back as word boxes in points; painted cards are probed for dark pixels in a QImage.
 */
#include "rules/FieldRules.h"
#include "submit/CardPlacement.h"
#include "submit/PlaceName.h"
#include "submit/RegistrationCard.h"
#include "support/FakeServices.h"
#include "support/LongestValues.h"
#include "support/VisualOrder.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// The fax passed to every card; the designed label shows it after "Fax n. ".
const QString kFax = QStringLiteral("+39 051 000 0000");
// The gap between a caption's right edge and its value's left edge; fieldRows checks it.
constexpr double kGapTwips = 20;

// The fax is left empty to exercise an empty value row. The city is upper case, which shows that
// the card prints values as typed.
CustomerData SampleCustomer() {
    CustomerData customer;
    customer.ragSociale = QStringLiteral("ACME Srl");
    customer.estensione = QStringLiteral("Mario Rossi");
    customer.indirizzo = QStringLiteral("Via dell'Orso 3");
    customer.piva = QStringLiteral("01234567890");
    customer.citta = QStringLiteral("FORLÌ");
    customer.provincia = QStringLiteral("FC");
    customer.cap = QStringLiteral("47121");
    customer.tel = QStringLiteral("0543 123456");
    customer.fax = QString();
    customer.email = QStringLiteral("mario@acme.it");
    customer.codCli = QStringLiteral("C042");
    return customer;
}

// The default argument builds a fresh customer on each call. The card gets fields, one key line
// and a fixed place-and-date text, so the other nine key lines stay empty.
RegistrationCard FilledCard(const CustomerData& customer = SampleCustomer()) {
    RegistrationCard card(kFax);
    card.SetFields(customer);
    card.SetKeyLines({QStringLiteral("123456 - Titolo di prova (n.s.: MA-123456)")});
    card.SetPlaceAndDate(QStringLiteral("Forlì, 12 dicembre 2026"));
    return card;
}

// A missing name calls qFatal and ends the whole run rather than failing one test. The reference
// lives only as long as the card.
const CardLabel& LabelOf(const RegistrationCard& card, const QString& name) {
    const CardLabel* label = card.Label(name);
    if (!label) {
        qFatal("no card label %s", qPrintable(name));
    }
    return *label;
}

// The widths of the card's texts in twips, measured with another tool: ImageMagick's label of
// each text in Liberation Sans (Arial's stand-in) at 1440 dots per inch, where a dot is a twip,
//   convert -density 1440 -pointsize 11.25 -font LiberationSans-Regular.ttf label:"CAP : "
//       -format %w info:
// (bold and italic with the Bold and Italic files). ImageMagick places each glyph on whole dots
// and kerns a few pairs its own way: its widths differ from the exact advances by a few twips
// and a few thousandths, far less than a wrong size (a point is 8 %) or font would.
double MeasureSlackTwips(double width) {
    // Six twips plus half a percent: the 1627-twip data heading may be off by about 14.1 twips.
    return 6 + width * 0.005;
}

// Looks a text up by its wording, size, boldness and italics. An empty text is 0 wide without any
// lookup; a text missing from the table is fatal.
double MeasuredWidth(const QString& text, double points, bool bold, bool italic) {
    struct Measured {
        const char16_t* text;
        double points;
        bool bold;
        bool italic;
        double twips;
    };
    static constexpr Measured kMeasured[] = {
        {u"Dati anagrafici:", 11.25, true, false, 1627},
        {u"CD-ROM da registrare:", 11.25, true, false, 2426},
        {u"Acconsento al trattamento dei dati personali (DLG n. 196/2003 - Codice in materia di "
         u"protezione dei dati personali)",
         9.75, false, true, 9825},
        {u"Luogo, data", 12, false, false, 1266},
        {u"Firma", 12, false, false, 614},
        {u"000000 - Titolo Opera", 11.25, false, false, 2178},
        {u"Rag. Sociale : ", 11.25, false, false, 1466},
        {u"ACME Srl", 11.25, false, false, 988},
        {u"Nominativo: ", 11.25, false, false, 1252},
        {u"Mario Rossi", 11.25, false, false, 1189},
        {u"Indirizzo : ", 11.25, false, false, 1029},
        {u"Via dell'Orso 3", 11.25, false, false, 1454},
        {u"P. IVA/C.F.: ", 11.25, false, false, 1183},
        {u"01234567890", 11.25, false, false, 1376},
        {u"Citt\u00E0 : ", 11.25, false, false, 653},
        {u"FORL\u00CC", 11.25, false, false, 663},
        {u"Provincia : ", 11.25, false, false, 1116},
        {u"FC", 11.25, false, false, 300},
        {u"CAP : ", 11.25, false, false, 648},
        {u"47121", 11.25, false, false, 626},
        {u"Tel. : ", 11.25, false, false, 540},
        {u"0543 123456", 11.25, false, false, 1314},
        {u"Fax: ", 11.25, false, false, 502},
        {u"E-mail : ", 11.25, false, false, 827},
        {u"mario@acme.it", 11.25, false, false, 1517},
        {u"Cod. Cli.: ", 11.25, false, false, 990},
        {u"C042", 11.25, false, false, 538},
        {u"123456 - Titolo di prova (n.s.: MA-123456)", 11.25, false, false, 4219},
        // Stands for the ten lines "10000i - Opera i (n.s.: MA-10000i)".
        {u"100000 - Opera 0 (n.s.: MA-100000)", 11.25, false, false, 3630},
        {u"Reggio Nell'Emilia, 12 dicembre 2026", 12, false, false, 3987},
    };
    if (text.isEmpty()) {
        return 0;
    }
    // Every digit is as wide as every other: texts are looked up with their digits as 0.
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    // The lambda takes its string by value, so replace changes only the copy. "10003 - Opera 3
    // (n.s.: MA-10003)" and the table's "100000 - Opera 0 (n.s.: MA-100000)" both become "000000 -
    // Opera 0 (n.s.: MA-000000)".
    const auto digitsAsZero = [](QString s) { return s.replace(digit, QStringLiteral("0")); };
    const QString key = digitsAsZero(text);
    for (const Measured& measured : kMeasured) {
        // The table's texts are normalised the same way. Sizes are compared with ==, which holds
        // here because 11.25, 9.75 and 12 are exact in binary.
        if (digitsAsZero(QString::fromUtf16(measured.text)) == key && measured.points == points &&
            measured.bold == bold && measured.italic == italic) {
            return measured.twips;
        }
    }
    qFatal("no measured width for \"%s\"", qPrintable(text));
}

// The height of a line of Liberation Sans: ascent 1854 and descent 434 of 2048 units per em.
double LineHeightTwips(double points) {
    // (1854 + 434) / 2048 = 1.1171875 em per line. At 11.25 pt that is about 251.4 twips; at 12
    // pt, 268.1.
    return (1854.0 + 434.0) / 2048 * points * 20;
}

// The width must be within the slack of the measured width, and the height within one twip of one
// line. On a mismatch both sizes are printed, so a failing row shows its numbers.
bool HasTheMeasuredSize(const QSizeF& actual, const QString& text, double points, bool bold = false,
                        bool italic = false) {
    const double width = MeasuredWidth(text, points, bold, italic);
    const bool fits = qAbs(actual.width() - width) <= MeasureSlackTwips(width) &&
                      qAbs(actual.height() - LineHeightTwips(points)) <= 1.0;
    if (!fits) {
        qWarning("\"%s\": %g x %g twips, measured %g x %g", qPrintable(text), actual.width(),
                 actual.height(), width, LineHeightTwips(points));
    }
    return fits;
}

// Tests that depend on real glyph metrics skip when this family is not installed.
bool HasLiberationSans() {
    return QFontDatabase::families().contains(QStringLiteral("Liberation Sans"));
}

struct PdfWord {
    QString text;
    QRectF box;  // points
};

// Waits at most 30 seconds. A timeout, a failure to start or a non-zero exit all give an empty
// string, so callers fail on missing matches rather than on bad data.
QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// With -bbox and "-", pdftotext writes to standard output one word element per word, carrying
// xMin, yMin, xMax and yMax. The regex captures these in that order and builds each box from its
// two corners.
std::vector<PdfWord> WordsOf(const QString& pdfPath) {
    static const QRegularExpression word(QString::fromLatin1(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    const QString html = RunTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    for (const QRegularExpressionMatch& match : word.globalMatch(html)) {
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        words.push_back({match.captured(5), QRectF(topLeft, bottomRight)});
    }
    return words;
}

// Returns the first word with exactly this text, or nullptr; the pointer is valid only while the
// vector lives.
const PdfWord* FindWord(const std::vector<PdfWord>& words, const QString& text) {
    for (const PdfWord& word : words) {
        if (word.text == text) {
            return &word;
        }
    }
    return nullptr;
}

// Page boxes come in points and card geometry in twips; 20 twips make a point.
double Points(double twips) {
    return twips / 20.0;
}

// Whether any pixel inside the rectangle is darker than mid grey.
bool HasInk(const QImage& image, const QRect& area) {
    // Clipping to the image first keeps pixel() inside the image. An area wholly outside it leaves
    // an empty rectangle and returns false; the bounds are inclusive.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

class RegistrationCardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void designedLabels_data();
    void designedLabels();
    void lines_data();
    void lines();
    void cardCaption_data();
    void cardCaption();
    void fieldRows_data();
    void fieldRows();
    void emptyValueKeepsItsCaption();
    void keyLines_data();
    void keyLines();
    void placeAndDate();
    void directionStaysInsideValues();
    void measuresInTwips();
    void printsAtNaturalSizeFromTopLeft();
    void printsInsidePrintableArea_data();
    void printsInsidePrintableArea();
    void wrapToWidth_data();
    void wrapToWidth();
    void consentLineRunsBelowTheSentence();
    void slightlyLongValueShrinksOntoItsRow();
    void longestValuesPrintWhole();
    void longValueWrapsInsideTheCard();
    void longestValuesPrintInsidePrintableArea_data();
    void longestValuesPrintInsidePrintableArea();
};

// These rows show the designed card before any data is set. The heading, the addressee and the
// publisher's fax have fixed boxes; every other label sizes to its text, so an empty field label
// is zero wide.
void RegistrationCardTest::designedLabels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPointF>("topLeft");
    QTest::addColumn<QSizeF>("fixedSize");  // empty for a label that follows its text
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("text");

    QTest::newRow("heading") << "lblIntestazione" << QPointF(0, 0) << QSizeF(11000, 330) << 12.0
                             << true << false << "SCHEDA DI REGISTRAZIONE NUOVO UTENTE CD-ROM";
    QTest::newRow("addressee") << "lblDestinatario" << QPointF(7830, 855) << QSizeF(1650, 285)
                               << 11.25 << false << false << "Spett.le Oriv";
    QTest::newRow("publisher's fax")
        << "lblDestnatarioFax" << QPointF(7830, 1170) << QSizeF(2655, 330) << 11.25 << false
        << false << "Fax n. +39 051 000 0000";
    QTest::newRow("data heading") << "lblDatiAnagrafici" << QPointF(225, 1755) << QSizeF() << 11.25
                                  << true << false << "Dati anagrafici:";
    QTest::newRow("keys heading") << "lblOpere" << QPointF(225, 5760) << QSizeF() << 11.25 << true
                                  << false << "CD-ROM da registrare:";
    QTest::newRow("consent") << "lblDatiPersonali" << QPointF(225, 9720) << QSizeF() << 9.75
                             << false << true
                             << "Acconsento al trattamento dei dati personali (DLG n. 196/2003 - "
                                "Codice in materia di protezione dei dati personali)";
    QTest::newRow("place and date")
        << "lblPiede" << QPointF(225, 10170) << QSizeF() << 12.0 << false << false << "Luogo, data";
    QTest::newRow("signature") << "lblFirma" << QPointF(8055, 10755) << QSizeF() << 12.0 << false
                               << false << "Firma";
    QTest::newRow("first key line") << "lblRiepChiavi(0)" << QPointF(225, 6120) << QSizeF() << 11.25
                                    << false << false << "000000 - Titolo Opera";
    // The ten key lines sit 345 twips apart: 6120 + 9 × 345 = 9225.
    QTest::newRow("last key line") << "lblRiepChiavi(9)" << QPointF(225, 9225) << QSizeF() << 11.25
                                   << false << false << "000000 - Titolo Opera";
    QTest::newRow("first field caption")
        << "lblRagSociale(0)" << QPointF(225, 2025) << QSizeF() << 11.25 << false << false << "";
    QTest::newRow("last field value")
        << "lblCodCli(1)" << QPointF(225, 5040) << QSizeF() << 11.25 << false << false << "";
}

void RegistrationCardTest::designedLabels() {
    QFETCH(QString, name);
    QFETCH(QPointF, topLeft);
    QFETCH(QSizeF, fixedSize);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QString, text);

    // Only the fax is given, so every label keeps its designed text.
    const RegistrationCard card(kFax);
    const CardLabel* label = card.Label(name);
    QVERIFY(label);
    QCOMPARE(label->text, text);
    QCOMPARE(label->geometry.topLeft(), topLeft);
    // Arial, as Linux installs it: its metric-compatible stand-in, named directly.
    QCOMPARE(label->font.family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(label->font.pointSizeF(), points);
    QCOMPARE(label->font.bold(), bold);
    QCOMPARE(label->font.italic(), italic);
    // A label sizes to its text exactly when its row gives no fixed box.
    QCOMPARE(label->autoSize, fixedSize.isEmpty());
    if (fixedSize.isEmpty()) {
        QVERIFY(HasTheMeasuredSize(label->geometry.size(), text, points, bold, italic));
    } else {
        QCOMPARE(label->geometry.size(), fixedSize);
    }
    // The heading is the only centred label.
    QCOMPARE(label->centred, name == u"lblIntestazione");
}

// The consent label starts at 9720 and is one 9.75 pt line tall, about 217.8 twips, which gives
// its end at 9938.
void RegistrationCardTest::lines_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QLineF>("line");

    QTest::newRow("signature line") << "Line1(0)" << QLineF(6660, 11340, 10125, 11340);
    // Below the consent sentence, whose label ends at 9938.
    QTest::newRow("under the consent") << "Line1(1)" << QLineF(225, 10005, 10530, 10005);
    QTest::newRow("over the data") << "Line1(2)" << QLineF(225, 1710, 10530, 1710);
    QTest::newRow("over the keys") << "Line1(3)" << QLineF(225, 5625, 10530, 5625);
}

void RegistrationCardTest::lines() {
    QFETCH(QString, name);
    QFETCH(QLineF, line);
    const RegistrationCard card(kFax);
    // The card has exactly four lines, looked up by name rather than by position.
    QCOMPARE(card.Lines().size(), std::size_t(4));
    const auto found = std::find_if(card.Lines().begin(), card.Lines().end(),
                                    [&](const CardLine& each) { return each.name == name; });
    QVERIFY(found != card.Lines().end());
    QCOMPARE(found->line, line);
}

void RegistrationCardTest::cardCaption_data() {
    QTest::addColumn<QString>("windowCaption");
    QTest::addColumn<QString>("cardCaption");

    // Every "(*)" is removed and ": " is appended, with nothing else trimmed. So "Tel. (*)" keeps
    // its blank and gives "Tel. : ", and an empty caption gives ": ".
    QTest::newRow("blank before the mark stays") << "Tel. (*)"
                                                 << "Tel. : ";
    QTest::newRow("no mark") << "Fax"
                             << "Fax: ";
    QTest::newRow("mark inside") << "Rag.(*) Sociale"
                                 << "Rag. Sociale: ";
    QTest::newRow("two marks") << "(*)Città(*)"
                               << "Città: ";
    QTest::newRow("lone asterisk stays") << "P. IVA*"
                                         << "P. IVA*: ";
    QTest::newRow("empty") << ""
                           << ": ";
}

void RegistrationCardTest::cardCaption() {
    QFETCH(QString, windowCaption);
    QFETCH(QString, cardCaption);
    QCOMPARE(CardCaption(windowCaption), cardCaption);
}

// The rows start at 2025 and are 300 twips apart down to the telephone at 4125. The fax row starts
// 315 below, at 4440, and the last two follow 300 apart.
void RegistrationCardTest::fieldRows_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<double>("top");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("value");

    QTest::newRow("company") << "lblRagSociale" << 2025.0 << "Rag. Sociale : "
                             << "ACME Srl";
    QTest::newRow("person") << "lblEstensione" << 2325.0 << "Nominativo: "
                            << "Mario Rossi";
    QTest::newRow("address") << "lblIndirizzo" << 2625.0 << "Indirizzo : "
                             << "Via dell'Orso 3";
    QTest::newRow("vat number") << "lblPIVA" << 2925.0 << "P. IVA/C.F.: "
                                << "01234567890";
    QTest::newRow("city as typed") << "lblCitta" << 3225.0 << "Città : "
                                   << "FORLÌ";
    QTest::newRow("province") << "lblProvincia" << 3525.0 << "Provincia : "
                              << "FC";
    QTest::newRow("postcode") << "lblCAP" << 3825.0 << "CAP : "
                              << "47121";
    QTest::newRow("telephone") << "lblTel" << 4125.0 << "Tel. : "
                               << "0543 123456";
    // An empty value still has one line's height but no width, since MeasuredWidth returns 0 for
    // it.
    QTest::newRow("empty fax") << "lblFax" << 4440.0 << "Fax: "
                               << "";
    QTest::newRow("e-mail") << "lblEmail" << 4740.0 << "E-mail : "
                            << "mario@acme.it";
    QTest::newRow("customer code") << "lblCodCli" << 5040.0 << "Cod. Cli.: "
                                   << "C042";
}

void RegistrationCardTest::fieldRows() {
    QFETCH(QString, row);
    QFETCH(double, top);
    QFETCH(QString, caption);
    QFETCH(QString, value);

    const RegistrationCard card = FilledCard();
    const CardLabel& captionLabel = LabelOf(card, row + u"(0)");
    const CardLabel& valueLabel = LabelOf(card, row + u"(1)");

    QCOMPARE(captionLabel.text, caption);
    QCOMPARE(valueLabel.text, value);
    QCOMPARE(captionLabel.geometry.topLeft(), QPointF(225, top));
    QCOMPARE(valueLabel.geometry.top(), top);
    QVERIFY(HasTheMeasuredSize(captionLabel.geometry.size(), caption, 11.25));
    QVERIFY(HasTheMeasuredSize(valueLabel.geometry.size(), value, 11.25));
    QVERIFY(captionLabel.geometry.width() > 0);
    // The value starts right after its caption plus the 20-twip gap. For the company row that is
    // 225 + about 1466 + 20, near 1711.
    QCOMPARE(valueLabel.geometry.left(),
             captionLabel.geometry.left() + captionLabel.geometry.width() + kGapTwips);
    QVERIFY(!valueLabel.font.bold());
    QVERIFY(!captionLabel.font.bold());
}

// With every field empty, each value label is empty and zero wide, while its caption is still
// printed.
void RegistrationCardTest::emptyValueKeepsItsCaption() {
    RegistrationCard card(kFax);
    card.SetFields(CustomerData{});
    for (const QString& row :
         {QStringLiteral("lblRagSociale"), QStringLiteral("lblTel"), QStringLiteral("lblCodCli")}) {
        QCOMPARE(LabelOf(card, row + u"(1)").text, QString());
        QCOMPARE(LabelOf(card, row + u"(1)").geometry.width(), 0.0);
        QVERIFY(LabelOf(card, row + u"(0)").text.endsWith(u": "));
    }
}

void RegistrationCardTest::keyLines_data() {
    QTest::addColumn<QStringList>("summaryLines");

    QTest::newRow("none") << QStringList{};
    QTest::newRow("one") << QStringList{
        QStringLiteral("123456 - Titolo di prova (n.s.: MA-123456)")};
    QStringList ten;
    for (int i = 0; i < 10; ++i) {
        ten << QStringLiteral("10000%1 - Opera %1 (n.s.: MA-10000%1)").arg(i);
    }
    QTest::newRow("ten") << ten;
}

void RegistrationCardTest::keyLines() {
    QFETCH(QStringList, summaryLines);
    RegistrationCard card(kFax);
    card.SetKeyLines(summaryLines);
    // All kKeyLineCount labels exist whatever the count; those past the list's end get empty text
    // and zero width.
    for (int i = 0; i < RegistrationCard::kKeyLineCount; ++i) {
        const CardLabel& line = LabelOf(card, QStringLiteral("lblRiepChiavi(%1)").arg(i));
        const QString expected = i < summaryLines.size() ? summaryLines.at(i) : QString();
        QCOMPARE(line.text, expected);
        QCOMPARE(line.geometry.topLeft(), QPointF(225, 6120 + 345 * i));
        QVERIFY(HasTheMeasuredSize(line.geometry.size(), expected, 11.25));
    }
}

void RegistrationCardTest::placeAndDate() {
    RegistrationCard card(kFax);
    card.SetPlaceAndDate(QStringLiteral("Reggio Nell'Emilia, 12 dicembre 2026"));
    const CardLabel& place = LabelOf(card, QStringLiteral("lblPiede"));
    QCOMPARE(place.text, QStringLiteral("Reggio Nell'Emilia, 12 dicembre 2026"));
    QCOMPARE(place.geometry.topLeft(), QPointF(225, 10170));
    QVERIFY(HasTheMeasuredSize(place.geometry.size(), place.text, 12));
}

void RegistrationCardTest::directionStaysInsideValues() {
    CustomerData customer = SampleCustomer();
    // U+202E is the right-to-left override.
    customer.ragSociale = QString::fromUtf16(u"\u202EACME Srl");
    RegistrationCard card(kFax);
    card.SetFields(customer);
    // The card encloses the value in U+2068 and U+2069, the first-strong isolate and its pop, so
    // the override ends with the value. Values without such marks, like the person's name, are
    // left bare.
    QCOMPARE(LabelOf(card, QStringLiteral("lblRagSociale(1)")).text,
             QString::fromUtf16(u"\u2068\u202EACME Srl\u2069"));
    QCOMPARE(LabelOf(card, QStringLiteral("lblEstensione(1)")).text, QStringLiteral("Mario Rossi"));

    // The city, lower case but for word starts (the override is no blank), then the date.
    card.SetPlaceAndDate(PlaceAndDate(QString::fromUtf16(u"\u202EFORL\u00CC"), QDate(2026, 12, 12),
                                      QLocale(QLocale::Italian, QLocale::Italy)));
    const CardLabel& place = LabelOf(card, QStringLiteral("lblPiede"));
    QCOMPARE(place.text, QString::fromUtf16(u"\u2068\u202Eforl\u00EC\u2069, 12 dicembre 2026"));
    // The date's tail is found by its text. The check gets its offset and length, from ", 12" to
    // the end.
    const qsizetype date = place.text.indexOf(u", 12");
    QVERIFY(ShownInOrderAfterTheRest(place.text, place.font, date, place.text.size() - date));
}

// Checks that the card's fonts measure in twips using the installed font's real advances. It skips
// where that font is missing, since another family's widths would differ.
void RegistrationCardTest::measuresInTwips() {
    if (!HasLiberationSans()) {
        QSKIP("Liberation Sans, which stands in for Arial, is not installed (fonts-liberation)");
    }
    const RegistrationCard card(kFax);
    const CardLabel& signature = LabelOf(card, QStringLiteral("lblFirma"));
    QCOMPARE(QFontInfo(signature.font).family(), QStringLiteral("Liberation Sans"));
    // Arial's advances for "Firma" add up to 2.555 em: at 12 pt, 30.66 pt or 613.2 twips.
    const QSizeF size = TextSizeInTwips(signature.font, QStringLiteral("Firma"));
    QVERIFY2(qAbs(size.width() - 613.2) < 1.0, qPrintable(QString::number(size.width())));
    // One line of 12 pt text is a little taller than 12 pt (240 twips).
    QVERIFY2(size.height() > 240 && size.height() < 300,
             qPrintable(QString::number(size.height())));
}

// Prints the filled card through the fake printer into a PDF. It then reads back the page count,
// the text and the word boxes; without the poppler tools it skips.
void RegistrationCardTest::printsAtNaturalSizeFromTopLeft() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        QSKIP("pdftotext and pdfinfo (poppler-utils) are needed to read the printed page");
    }
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    FakePrinterService printers;
    printers.pdfOutputPath = directory.filePath(QStringLiteral("card.pdf"));

    const RegistrationCard card = FilledCard();
    QCOMPARE(card.PrintCard(printers), PrintOutcome::Accepted);
    QCOMPARE(printers.printedPages, 1);
    QCOMPARE(printers.documentNames.size(), 1);

    const QString info = RunTool(QStringLiteral("pdfinfo"), {printers.pdfOutputPath});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));

    // -layout keeps words in their places, and simplified folds each run of whitespace into one
    // blank. "Rag. Sociale : ACME Srl" therefore matches across the gap between caption and value.
    const QString text =
        RunTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), printers.pdfOutputPath, QStringLiteral("-")})
            .simplified();
    for (const QString& expected :
         QStringList{"SCHEDA DI REGISTRAZIONE NUOVO UTENTE CD-ROM", "Spett.le Oriv",
                     "Fax n. +39 051 000 0000", "Dati anagrafici:", "Rag. Sociale : ACME Srl",
                     "Indirizzo : Via dell'Orso 3", "Città : FORLÌ", "Tel. : 0543 123456",
                     "CD-ROM da registrare:", "123456 - Titolo di prova (n.s.: MA-123456)",
                     "Forlì, 12 dicembre 2026", "Firma"}) {
        QVERIFY2(text.contains(expected), qPrintable(expected + u" not in: " + text));
    }
    // The filled card sets one key line, so the designed placeholder text must not reach the page.
    QVERIFY(!text.contains(u"000000 - Titolo Opera"));

    // Word boxes in points (20 twips): text starts where the card places it.
    const std::vector<PdfWord> words = WordsOf(printers.pdfOutputPath);
    const PdfWord* addressee = FindWord(words, QStringLiteral("Spett.le"));
    const PdfWord* signature = FindWord(words, QStringLiteral("Firma"));
    const PdfWord* company = FindWord(words, QStringLiteral("ACME"));
    const PdfWord* heading = FindWord(words, QStringLiteral("SCHEDA"));
    const PdfWord* headingEnd = FindWord(words, QStringLiteral("CD-ROM"));
    QVERIFY(addressee && signature && company && heading && headingEnd);
    // Lefts may differ by 1.5 points (30 twips) and tops by 3; the addressee is expected at 7830 /
    // 20 = 391.5 points.
    const double tolerance = 1.5;
    QVERIFY(qAbs(addressee->box.left() - Points(7830)) < tolerance);
    QVERIFY(qAbs(signature->box.left() - Points(8055)) < tolerance);
    QVERIFY(qAbs(company->box.left() -
                 Points(LabelOf(card, QStringLiteral("lblRagSociale(1)")).geometry.left())) <
            tolerance);
    QVERIFY(qAbs(addressee->box.top() - Points(855)) < 3);
    QVERIFY(qAbs(signature->box.top() - Points(10755)) < 3);
    // The heading is centred over the card's 11000 twips.
    const double headingCentre = (heading->box.left() + headingEnd->box.right()) / 2;
    QVERIFY2(qAbs(headingCentre - Points(5500)) < 3, qPrintable(QString::number(headingCentre)));
}

// The scale is 1 where the area is at least the card's size; otherwise the smaller of the two
// ratios. Letter's 540-point width gives 540 / 549.75 ≈ 0.982, while its height is ample. On A5,
// 396 / 549.75 ≈ 0.720 is below 571 / 575.25 ≈ 0.993, so the width decides.
void RegistrationCardTest::printsInsidePrintableArea_data() {
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<QRectF>("printable");
    QTest::addColumn<double>("scale");

    // Points; the card is 549.75 by 575.25 of them.
    QTest::newRow("A4, quarter inch margins")
        << QSizeF(595, 842) << QRectF(18, 18, 559, 806) << 1.0;
    QTest::newRow("A4, uneven margins") << QSizeF(595, 842) << QRectF(20, 30, 557, 794) << 1.0;
    QTest::newRow("Letter, half inch margins")
        << QSizeF(612, 792) << QRectF(36, 36, 540, 720) << 540 / 549.75;
    QTest::newRow("A5") << QSizeF(420, 595) << QRectF(12, 12, 396, 571) << 396 / 549.75;
}

void RegistrationCardTest::printsInsidePrintableArea() {
    QFETCH(QSizeF, paper);
    QFETCH(QRectF, printable);
    QFETCH(double, scale);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        QSKIP("pdftotext and pdfinfo (poppler-utils) are needed to read the printed page");
    }
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    FakePrinterService printers;
    printers.pdfOutputPath = directory.filePath(QStringLiteral("card.pdf"));
    printers.sheet = PrintSheet{600, paper, printable};

    QCOMPARE(FilledCard().PrintCard(printers), PrintOutcome::Accepted);

    // The page is the paper.
    const QString info = RunTool(QStringLiteral("pdfinfo"), {printers.pdfOutputPath});
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    // pdfinfo reports "Page size: W x H pts"; each side must match the paper within a point.
    QVERIFY(qAbs(size.captured(1).toDouble() - paper.width()) < 1);
    QVERIFY(qAbs(size.captured(2).toDouble() - paper.height()) < 1);

    const std::vector<PdfWord> words = WordsOf(printers.pdfOutputPath);
    QVERIFY(words.size() > 40);
    for (const PdfWord& word : words) {
        // Each word box must lie in the printable area, grown by half a point on every side.
        QVERIFY2(printable.adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box),
                 qPrintable(word.text + u" lies outside the printable area"));
    }
    // Placed from the area's corner, at the expected size.
    const PdfWord* addressee = FindWord(words, QStringLiteral("Spett.le"));
    const PdfWord* signature = FindWord(words, QStringLiteral("Firma"));
    QVERIFY(addressee && signature);
    const double tolerance = 1.5;
    // On Letter the addressee is expected at 36 + 391.5 × 0.982, about 420.6 points.
    QVERIFY(qAbs(addressee->box.left() - (printable.left() + Points(7830) * scale)) < tolerance);
    QVERIFY(qAbs(signature->box.left() - (printable.left() + Points(8055) * scale)) < tolerance);
    QVERIFY(qAbs(signature->box.top() - (printable.top() + Points(10755) * scale)) < 3);
    // The heading is centred over the card's 11000 twips, at the card's scale.
    const PdfWord* heading = FindWord(words, QStringLiteral("SCHEDA"));
    const PdfWord* headingEnd = FindWord(words, QStringLiteral("CD-ROM"));
    QVERIFY(heading && headingEnd);
    const double headingCentre = (heading->box.left() + headingEnd->box.right()) / 2;
    QVERIFY2(qAbs(headingCentre - (printable.left() + Points(5500) * scale)) < 3,
             qPrintable(QString::number(headingCentre)));
}

// Widths are limits in twips. At 1050, "Via Roma 1" (1171) is too wide and "Via Roma" (984) fits,
// so the break falls at the last blank, which is dropped. At 650 only single words fit.
void RegistrationCardTest::wrapToWidth_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");  // twips
    QTest::addColumn<QStringList>("lines");

    // At 11.25 pt "Via Roma 1" is 1171 twips wide, "Via Roma" 984 and "Roma" 600.
    QTest::newRow("fits: unchanged") << "Via Roma 1" << 1200.0 << QStringList{"Via Roma 1"};
    // A blank is dropped only where a line breaks; a trailing one that fits is kept.
    QTest::newRow("trailing blank kept when it fits") << "Via " << 5000.0 << QStringList{"Via "};
    QTest::newRow("breaks at the blank") << "Via Roma 1" << 1050.0 << QStringList{"Via Roma", "1"};
    QTest::newRow("one word per line") << "Via Roma 1" << 650.0 << QStringList{"Via", "Roma", "1"};
    // No blank to break at: broken inside the word; where is the line breaker's call, so only
    // the characters and their order are fixed (empty lines below).
    QTest::newRow("a word longer than a line") << "mario.rossi@acme.it" << 900.0 << QStringList{};
    // Empty text wraps to one empty line, not to none.
    QTest::newRow("empty") << "" << 500.0 << QStringList{""};
}

void RegistrationCardTest::wrapToWidth() {
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(QStringList, lines);
    if (!HasLiberationSans()) {
        QSKIP("Liberation Sans, which stands in for Arial, is not installed (fonts-liberation)");
    }
    // The font is copied out before the temporary card is destroyed at the end of this statement.
    const QFont font = LabelOf(RegistrationCard(kFax), QStringLiteral("lblRagSociale(1)")).font;
    const QStringList wrapped = WrapToWidth(font, text, width);
    // An empty expected list means the text must split into at least two lines that join back to
    // it unchanged.
    if (lines.isEmpty()) {
        QVERIFY(wrapped.size() >= 2);
        QCOMPARE(wrapped.join(QString()), text);
    } else {
        QCOMPARE(wrapped, lines);
    }
    for (const QString& line : wrapped) {
        // Every line, however it was broken, must fit the width.
        QVERIFY2(TextSizeInTwips(font, line).width() <= width, qPrintable(line));
    }
}

void RegistrationCardTest::consentLineRunsBelowTheSentence() {
    const RegistrationCard card = FilledCard();
    const CardLabel& consent = LabelOf(card, QStringLiteral("lblDatiPersonali"));
    const CardLabel& place = LabelOf(card, QStringLiteral("lblPiede"));
    const auto line = std::find_if(card.Lines().begin(), card.Lines().end(),
                                   [](const CardLine& each) { return each.name == u"Line1(1)"; });
    QVERIFY(line != card.Lines().end());
    // The sentence's label reaches down to its letters' descent (Liberation Sans: 0.212 em).
    const double descent = 434.0 / 2048 * 9.75 * 20;
    QVERIFY(consent.geometry.bottom() >= consent.geometry.top() + 9.75 * 20 * 0.905 + descent - 1);
    // Half the line's width on either side of its centre.
    QVERIFY(line->line.y1() - 7.5 > consent.geometry.bottom());
    // The line at 10005 clears the consent's end at about 9938 and the place's top at 10170 by
    // more than half its 15-twip width.
    QVERIFY(line->line.y1() + 7.5 < place.geometry.top());
}

// A value a little too long for its row is set smaller on the same row; nothing moves.
void RegistrationCardTest::slightlyLongValueShrinksOntoItsRow() {
    CustomerData customer = SampleCustomer();
    // 48 W are 510 points wide at 11.25 pt, a little more than the row's 486.
    customer.indirizzo = QString(48, u'W');
    const RegistrationCard card = FilledCard(customer);
    const RegistrationCard ordinary = FilledCard();
    const CardLabel& caption = LabelOf(card, QStringLiteral("lblIndirizzo(0)"));
    const CardLabel& value = LabelOf(card, QStringLiteral("lblIndirizzo(1)"));
    // Room runs from the value's left edge to the card's right edge.
    const double room = RegistrationCard::kWidthTwips - value.geometry.left();
    // If the value fit at full size, nothing would shrink, so the test fails outright rather than
    // passing for the wrong reason.
    QVERIFY2(TextSizeInTwips(LabelOf(ordinary, QStringLiteral("lblIndirizzo(1)")).font,
                             customer.indirizzo)
                     .width() > room,
             "the value fits at its natural size: no test of shrinking");
    // The shrunk value stays on a single line, and its size stays at or above the card's floor.
    QCOMPARE(value.lines, QStringList{customer.indirizzo});
    QVERIFY(value.font.pointSizeF() < 11.25);
    QVERIFY(value.font.pointSizeF() >= RegistrationCard::kSmallestTextPoints);
    QVERIFY(value.geometry.right() <= RegistrationCard::kWidthTwips);
    // On the caption's baseline.
    const QFontMetricsF captionMetrics(caption.font);
    const QFontMetricsF valueMetrics(value.font);
    // Font metrics come in pixels at the font's DPI; 1440 / DPI turns them into twips. Top plus
    // ascent is each label's baseline.
    const double ratio = 1440.0 / captionMetrics.fontDpi();
    QVERIFY(qAbs((caption.geometry.top() + captionMetrics.ascent() * ratio) -
                 (value.geometry.top() + valueMetrics.ascent() * ratio)) < 2);
    // Nothing else of the card moved.
    QCOMPARE(card.HeightTwips(), RegistrationCard::kHeightTwips);
    for (const CardLabel& label : card.Labels()) {
        if (label.name != value.name) {
            QCOMPARE(label.geometry, LabelOf(ordinary, label.name).geometry);
        }
    }
}

// Every text of the worst-case card: whole, on the card, no smaller than the floor, apart from
// every other text and from every line.
void RegistrationCardTest::longestValuesPrintWhole() {
    const CustomerData customer = LongestCustomer();
    // The worst-case values are first checked against the field rules, so the card is tested with
    // values the form accepts.
    QVERIFY(KeepsFormatRules(customer));
    RegistrationCard card(kFax);
    card.SetFields(customer);
    card.SetKeyLines(LongestKeyLines());
    card.SetPlaceAndDate(PlaceAndDate(customer.citta, QDate(2026, 9, 28),
                                      QLocale(QLocale::Italian, QLocale::Italy)));

    // Blanks are dropped where lines break, so texts and joined lines are compared without any
    // whitespace.
    const auto withoutBlanks = [](QString text) {
        return text.remove(QRegularExpression(QStringLiteral("\\s")));
    };
    // Counts the labels that needed more than one line.
    int wrapped = 0;
    for (const CardLabel& label : card.Labels()) {
        QVERIFY2(label.font.pointSizeF() >= RegistrationCard::kSmallestTextPoints,
                 qPrintable(label.name));
        // The heading is centred over its fixed box, 5 twips wider than the card.
        QVERIFY2(label.autoSize
                     ? label.geometry.right() <= RegistrationCard::kWidthTwips + 0.5
                     : TextSizeInTwips(label.font, label.text).width() <= label.geometry.width(),
                 qPrintable(label.name));
        QVERIFY2(label.geometry.bottom() <= card.HeightTwips(), qPrintable(label.name));
        QCOMPARE(withoutBlanks(label.lines.join(QString())), withoutBlanks(label.text));
        for (const QString& line : label.lines) {
            QVERIFY2(label.geometry.left() + TextSizeInTwips(label.font, line).width() <=
                         RegistrationCard::kWidthTwips + 0.5,
                     qPrintable(label.name + u": " + line));
        }
        wrapped += label.lines.size() > 1 ? 1 : 0;
        for (const CardLabel& other : card.Labels()) {
            // Only labels that both have text are compared, since an empty label takes no room.
            // Each pair is checked twice, once from each side.
            if (&other != &label && !label.text.isEmpty() && !other.text.isEmpty()) {
                QVERIFY2(!label.geometry.intersects(other.geometry),
                         qPrintable(label.name + u" overlaps " + other.name));
            }
        }
        for (const CardLine& line : card.Lines()) {
            // The stroke is 15 twips thick, 7.5 above and below the line's y.
            const QRectF stroke(line.line.x1(), line.line.y1() - 7.5, line.line.dx(), 15);
            QVERIFY2(label.text.isEmpty() || !label.geometry.intersects(stroke),
                     qPrintable(line.name + u" crosses " + label.name));
        }
    }
    // The address and the e-mail address at least.
    QVERIFY(wrapped >= 2);
    QVERIFY(LabelOf(card, QStringLiteral("lblIndirizzo(1)")).lines.size() > 1);
    QVERIFY(LabelOf(card, QStringLiteral("lblEmail(1)")).lines.size() > 1);
    // Printed on Letter with half-inch margins, the card's own shrinking keeps it readable.
    const CardPlacement letter =
        PlaceCard(QSizeF(RegistrationCard::kWidthTwips / 20, card.HeightTwips() / 20),
                  QRectF(36, 36, 540, 720));
    QVERIFY2(letter.scale * RegistrationCard::kSmallestTextPoints >= 7,
             qPrintable(QString::number(letter.scale)));
}

void RegistrationCardTest::longValueWrapsInsideTheCard() {
    CustomerData customer = SampleCustomer();
    // The company name repeats a 28-character phrase 12 times, 336 characters. The person's name
    // is cleared so its caption row can be seen moving.
    customer.ragSociale = QStringLiteral("Società Cooperativa Esempio ").repeated(12);
    customer.estensione.clear();
    const RegistrationCard card = FilledCard(customer);
    const RegistrationCard ordinary = FilledCard();

    constexpr int dpi = 144;
    // At 144 dots per inch a twip is 0.1 pixel. The 12000 × 14000 twip page becomes 1200 × 1400
    // pixels, wider and taller than the card, so stray ink beyond it lands on the image.
    const double scale = dpi / 1440.0;
    QImage page(qRound(12000 * scale), qRound(14000 * scale), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The painter is scoped so it finishes before any pixel is read.
        QPainter painter(&page);
        card.Paint(painter, dpi);
    }
    const auto toPixels = [scale](double twips) { return qRound(twips * scale); };
    const int cardRight = toPixels(RegistrationCard::kWidthTwips);
    const CardLabel& company = LabelOf(card, QStringLiteral("lblRagSociale(1)"));
    const CardLabel& person = LabelOf(card, QStringLiteral("lblEstensione(0)"));
    QVERIFY(company.lines.size() > 1);
    QVERIFY(company.font.pointSizeF() >= RegistrationCard::kSmallestTextPoints);
    QVERIFY(company.font.pointSizeF() < 11.25);
    // The value's last line is inked below its first, and the next row moved below it.
    const double lastLineTop = company.geometry.top() +
                               company.lineSpacing * static_cast<double>(company.lines.size() - 1);
    QVERIFY(HasInk(page, QRect(QPoint(toPixels(company.geometry.left()), toPixels(lastLineTop)),
                               QPoint(cardRight, toPixels(company.geometry.bottom())))));
    QVERIFY(person.geometry.top() > company.geometry.bottom());
    const double moved = person.geometry.top() -
                         LabelOf(ordinary, QStringLiteral("lblEstensione(0)")).geometry.top();
    QVERIFY(moved > 0);
    // The card grows by exactly the shift of the rows below the company.
    QCOMPARE(card.HeightTwips(), RegistrationCard::kHeightTwips + moved);
    // Nothing is drawn right of the card.
    QVERIFY(!HasInk(page,
                    QRect(QPoint(cardRight + 1, 0), QPoint(page.width() - 1, page.height() - 1))));
    // The lines moved down with the rows: the signature line too.
    const double signatureY = 11340 + moved;
    // At x 8000 the signature line, which spans 6660 to 10125, must show ink at its moved y. The
    // top line at 1710 lies above the company row and stays put.
    QVERIFY(HasInk(page, QRect(QPoint(toPixels(8000), toPixels(signatureY) - 1),
                               QPoint(toPixels(8000), toPixels(signatureY) + 1))));
    QVERIFY(HasInk(page, QRect(QPoint(toPixels(5000), toPixels(1710) - 1),
                               QPoint(toPixels(5000), toPixels(1710) + 1))));
    // x 3000 is left of the signature line's start, so no ink may appear there.
    QVERIFY(!HasInk(page, QRect(QPoint(toPixels(3000), toPixels(signatureY) - 1),
                                QPoint(toPixels(3000), toPixels(signatureY) + 1))));
}

void RegistrationCardTest::longestValuesPrintInsidePrintableArea_data() {
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<QRectF>("printable");

    // In landscape the printable area is only 559 points tall, so the grown card's height sets the
    // scale.
    QTest::newRow("A4, 18 and 36 point margins") << QSizeF(595, 842) << QRectF(18, 36, 559, 770);
    QTest::newRow("Letter, half inch margins") << QSizeF(612, 792) << QRectF(36, 36, 540, 720);
    // Shorter than the grown card: its height decides how far it shrinks.
    QTest::newRow("A4 landscape") << QSizeF(842, 595) << QRectF(18, 18, 806, 559);
}

// The grown card shrinks as a whole where the page is too small for it, like the designed one.
void RegistrationCardTest::longestValuesPrintInsidePrintableArea() {
    QFETCH(QSizeF, paper);
    QFETCH(QRectF, printable);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QSKIP("pdftotext (poppler-utils) is needed to read the printed page");
    }
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    FakePrinterService printers;
    printers.pdfOutputPath = directory.filePath(QStringLiteral("card.pdf"));
    printers.sheet = PrintSheet{600, paper, printable};

    const CustomerData customer = LongestCustomer();
    RegistrationCard card(kFax);
    card.SetFields(customer);
    card.SetKeyLines(LongestKeyLines());
    card.SetPlaceAndDate(PlaceAndDate(customer.citta, QDate(2026, 9, 28),
                                      QLocale(QLocale::Italian, QLocale::Italy)));
    // The worst-case card must have grown; otherwise it would test nothing beyond the designed
    // size.
    QVERIFY(card.HeightTwips() > RegistrationCard::kHeightTwips);
    QCOMPARE(card.PrintCard(printers), PrintOutcome::Accepted);
    QCOMPARE(printers.printedPages, 1);

    const std::vector<PdfWord> words = WordsOf(printers.pdfOutputPath);
    QVERIFY(words.size() > 60);
    for (const PdfWord& word : words) {
        QVERIFY2(printable.adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box),
                 qPrintable(word.text + u" lies outside the printable area"));
    }
    // The last words of the card, the signature's, reach its bottom at the page's scale.
    const PdfWord* signature = FindWord(words, QStringLiteral("Firma"));
    QVERIFY(signature);
    // The scale is never above 1, so a page with room prints the card at natural size; otherwise
    // the tighter of width and height decides.
    const double scale = std::min({1.0, printable.width() / Points(RegistrationCard::kWidthTwips),
                                   printable.height() / Points(card.HeightTwips())});
    const CardLabel& firma = LabelOf(card, QStringLiteral("lblFirma"));
    QVERIFY2(
        qAbs(signature->box.top() - (printable.top() + Points(firma.geometry.top()) * scale)) < 3,
        qPrintable(QString::number(signature->box.top())));
}

// QTEST_MAIN creates the application that font lookup, painting and printing need.
QTEST_MAIN(RegistrationCardTest)
#include "test_registration_card.moc"
