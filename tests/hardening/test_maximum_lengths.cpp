/*
 * Fills every registration field to its maximum length and checks both ways out of the wizard. On
 * the on-line way, values made of characters that grow or carry meaning when put in a URL must
 * reach the launched URL whole, each under its key in a fixed order. On the fax way, the card is
 * printed into an image through ImagePrinter and compared pixel for pixel with the same card drawn
 * again. That card's label geometry then shows no ink past the right edge, rows in order without
 * overlap, no font below the smallest size, and ink on every line.
 */
#include "BuildConfig.h"
#include "submit/PlaceName.h"
#include "submit/RegistrationCard.h"
#include "summary/SummaryPage.h"
#include "support/UserSteps.h"

#include <QPainter>
#include <QTest>
#include <QUrl>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// At 144 dpi one pixel is 1440 / 144 = 10 twips, so ToPixels divides by ten and rounds: 12500
// twips become 1250 pixels.
constexpr int kDpi = 144;
constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;
// Side of the square page in twips; divided by kTwipsPerPoint it gives paper of 625 by 625 points.
constexpr double kPageTwips = 12500;

int ToPixels(double twips) {
    return qRound(twips * kDpi / kTwipsPerInch);
}

// Prints into an image of the test's own, at a known resolution.
class ImagePrinter final : public PrinterService {
public:
    int InstalledPrinterCount() const override { return 1; }
    PrintOutcome PrintPage(const QString& /*documentName*/, const PagePainter& paintPage) override {
        // Each call starts from a blank page, so page holds only the last page printed, while
        // printedPages counts the calls.
        page = BlankPage();
        QPainter painter(&page);
        // Paper the printer reaches to its edges: the card lies at the page's corner.
        const QSizeF paper(kPageTwips / kTwipsPerPoint, kPageTwips / kTwipsPerPoint);
        paintPage(painter, PrintSheet{kDpi, paper, QRectF(QPointF(0, 0), paper)});
        ++printedPages;
        return PrintOutcome::Accepted;
    }
    PrintOutcome LastJobOutcome() override { return PrintOutcome::Accepted; }

    static QImage BlankPage() {
        // Wider and taller than the card, so that anything running off it shows.
        QImage image(ToPixels(kPageTwips), ToPixels(kPageTwips), QImage::Format_RGB32);
        // 144 / 0.0254 rounds to 5669 dots per metre; Qt takes the image's logical DPI from these,
        // so point-sized fonts are drawn at 144 dpi.
        const int dotsPerMetre = qRound(kDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        image.fill(Qt::white);
        return image;
    }

    QImage page;
    int printedPages = 0;
};

// Pairs a line edit's object name with the card label name whose elements 0 and 1 are caption and
// value.
struct FieldRow {
    QString field;
    QString cardLabel;
};

// The card test requires each row to start below the previous one, so this list must follow the
// card from top to bottom; indices 2 and 9 are the address and e-mail rows.
const std::vector<FieldRow> kRows{{"txtRagSociale", "lblRagSociale"},
                                  {"txtEstensione", "lblEstensione"},
                                  {"txtIndirizzo", "lblIndirizzo"},
                                  {"txtPIVA", "lblPIVA"},
                                  {"txtCitta", "lblCitta"},
                                  {"txtProvincia", "lblProvincia"},
                                  {"txtCAP", "lblCAP"},
                                  {"txtTel", "lblTel"},
                                  {"txtFax", "lblFax"},
                                  {"txtEmail", "lblEmail"},
                                  {"txtCodCli", "lblCodCli"}};

// Every field full to its maximum length, with values every rule accepts.
FieldValues FullFields(QChar filler) {
    const QString f(filler);
    // Each length must equal the field's maxLength, as the URL test checks: the e-mail is 113
    // fillers plus "@WW.WWW", 120 characters, and telephone and fax are 22 digits.
    return {{"txtRagSociale", f.repeated(40)},
            {"txtCodCli", f.repeated(6)},
            {"txtEstensione", f.repeated(40)},
            {"txtIndirizzo", f.repeated(120)},
            {"txtCitta", f.repeated(40)},
            {"txtCAP", "40121"},
            {"txtProvincia", f.repeated(2)},
            {"txtPIVA", f.repeated(16)},
            {"txtEmail", f.repeated(113) + "@WW.WWW"},
            {"txtTel", QString(22, u'0')},
            {"txtFax", QString(22, u'1')}};
}

bool IsInk(QRgb pixel) {
    // White paper is gray 255; only pixels below 160 count as ink, so faint antialiased fringes do
    // not.
    return qGray(pixel) < 160;
}

}  // namespace

class MaximumLengthsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyFieldAtItsMaximumReachesTheUrlWhole();
    void everyFieldAtItsMaximumPrintsWholeOnTheCard();
};

// '%' triples when escaped, and the overrides put '&', '=', '#', '/', '?' and ':' into fields, all
// characters with a meaning in a URL.
void MaximumLengthsTest::everyFieldAtItsMaximumReachesTheUrlWhole() {
    // The characters that grow most when escaped.
    const FieldValues values = With(FullFields(u'%'), {{"txtCodCli", "&&&&&&"},
                                                       {"txtEstensione", QString(40, u'=')},
                                                       {"txtIndirizzo", QString(120, u'#')},
                                                       {"txtCitta", QString(40, u'/')},
                                                       {"txtProvincia", "?:"},
                                                       // It takes only digits and letters.
                                                       {"txtPIVA", "RSSMRA85T10A562S"}});
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    // walk is false, with a message in failure, if any step toward the summary could not be done.
    const Walk walk = ReachSummary(fixture.window(), Way::OnLine, values);
    QVERIFY2(walk, qPrintable(walk.failure));
    for (const auto& [name, value] : values) {
        auto* box = fixture.Find<QLineEdit>(name);
        QVERIFY(box);
        QCOMPARE(box->text(), value);
        // Equal text at full maxLength shows that typing neither cut nor changed a value.
        QCOMPARE(box->text().size(), box->maxLength());
    }

    // Queues a No for the next question the window asks.
    fixture.fakes().messages.QueueAnswer(Answer::No);
    PressComplete(fixture.window());

    QCOMPARE(fixture.fakes().browser.launchedUrls.size(), 1);
    const QString url = fixture.fakes().browser.launchedUrls.front();
    // Expected values come from the window's stored customer data, not from the typed strings.
    const CustomerData customer = fixture.window().Customer().Data();
    const QList<std::pair<QString, QString>> expected{{"&RAGSOCIALE=", customer.ragSociale},
                                                      {"&ESTENSIONE=", customer.estensione},
                                                      {"&COD_INTERL=", customer.codCli},
                                                      {"&E_MAIL=", customer.email},
                                                      {"&INDIRIZZO=", customer.indirizzo},
                                                      {"&CAP=", customer.cap},
                                                      {"&CITTA=", customer.citta},
                                                      {"&PROVINCIA=", customer.provincia},
                                                      {"&TELEFONO=", customer.tel},
                                                      {"&FAX=", customer.fax},
                                                      {"&PI=", customer.piva}};
    // The keys must follow one another in this order from "&RAGSOCIALE=" on; from > 0 requires
    // something before the first key.
    qsizetype from = url.indexOf(u"&RAGSOCIALE=");
    QVERIFY(from > 0);
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const auto& [key, text] = expected.at(i);
        QCOMPARE(url.mid(from, key.size()), key);
        const qsizetype valueStart = from + key.size();
        // A value ends at the next raw '&', which holds only if every '&' inside values is
        // escaped, as the "&&&&&&" code tests; the last value runs to the end of the URL.
        const qsizetype next = i + 1 < expected.size() ? url.indexOf(u'&', valueStart) : url.size();
        // indexOf gives -1 when no '&' follows, which fails here.
        QVERIFY(next >= valueStart);
        const QString value = url.mid(valueStart, next - valueStart);
        QCOMPARE(QUrl::fromPercentEncoding(value.toUtf8()), text);
        from = next;
    }
    // Nothing may follow the last value.
    QCOMPARE(from, url.size());
}

void MaximumLengthsTest::everyFieldAtItsMaximumPrintsWholeOnTheCard() {
    FakeServices fakes;
    ImagePrinter printer;
    QTemporaryDir programDirectory;
    QVERIFY(programDirectory.isValid());
    WindowOn window(Services{fakes.messages, fakes.screen, printer, fakes.browser, fakes.clock,
                             fakes.saving, programDirectory.path()});
    QVERIFY(window.Start());
    // The widest capital there is, in every field.
    const FieldValues typed = FullFields(u'W');
    const Walk walk = ReachSummary(window.window(), Way::Fax, typed);
    QVERIFY2(walk, qPrintable(walk.failure));
    fakes.messages.QueueAnswer(Answer::No);

    PressComplete(window.window());

    QCOMPARE(printer.printedPages, 1);
    const QImage& printed = printer.page;

    // The card of the same data, drawn the same way, is what was printed: its labels tell
    // where each value went.
    const CustomerData customer = window.window().Customer().Data();
    // The card is built again from the same customer data, summary key lines, and place and date
    // from the fake clock, then painted at the same DPI onto an identical blank page.
    RegistrationCard card(QString::fromUtf8(build::kFaxNumber));
    card.SetFields(customer);
    card.SetKeyLines(window.window().Summary().KeyLines());
    card.SetPlaceAndDate(
        PlaceAndDate(customer.citta, fakes.clock.Today(), fakes.clock.UserLocale()));
    QImage drawn = ImagePrinter::BlankPage();
    {
        QPainter painter(&drawn);
        card.Paint(painter, kDpi);
    }
    // Pixel equality means this card's label geometry describes what was printed.
    QVERIFY(drawn == printed);

    // Nothing off the card's right edge.
    const int cardRight = ToPixels(RegistrationCard::kWidthTwips);
    for (int y = 0; y < printed.height(); ++y) {
        for (int x = cardRight; x < printed.width(); ++x) {
            QVERIFY2(!IsInk(printed.pixel(x, y)),
                     qPrintable(QStringLiteral("ink off the card at %1, %2").arg(x).arg(y)));
        }
    }
    // Each value whole, in rows that follow one another without overlapping, every line inked.
    double previousBottom = 0;
    for (const FieldRow& row : kRows) {
        const CardLabel* caption = card.Label(ElementName(row.cardLabel, 0));
        const CardLabel* value = card.Label(ElementName(row.cardLabel, 1));
        QVERIFY(caption && value);
        const auto typedValue = std::find_if(
            typed.begin(), typed.end(), [&](const auto& each) { return each.first == row.field; });
        QVERIFY(typedValue != typed.end());
        QCOMPARE(value->text, typedValue->second);
        // Wrapping may add or drop blanks at line breaks, so characters are compared with blanks
        // removed; none may be lost.
        QCOMPARE(value->lines.join(QString()).remove(u' '), QString(value->text).remove(u' '));
        QVERIFY2(value->font.pointSizeF() >= RegistrationCard::kSmallestTextPoints,
                 qPrintable(row.field));
        QVERIFY2(value->geometry.right() <= RegistrationCard::kWidthTwips, qPrintable(row.field));
        // Caption and value must start at or below the lowest bottom of the row before, so rows
        // cannot overlap.
        QVERIFY2(caption->geometry.top() >= previousBottom, qPrintable(row.field));
        QVERIFY2(value->geometry.top() >= previousBottom, qPrintable(row.field));
        previousBottom = std::max(caption->geometry.bottom(), value->geometry.bottom());
        for (qsizetype i = 0; i < value->lines.size(); ++i) {
            const double top = value->geometry.top() + value->lineSpacing * static_cast<double>(i);
            const QRect line(
                QPoint(ToPixels(value->geometry.left()), ToPixels(top)),
                QPoint(ToPixels(value->geometry.right()), ToPixels(top + value->lineSpacing) - 1));
            bool inked = false;
            for (int y = line.top(); y <= line.bottom() && !inked; ++y) {
                for (int x = line.left(); x <= line.right() && !inked; ++x) {
                    inked = IsInk(printed.pixel(x, y));
                }
            }
            QVERIFY2(inked, qPrintable(row.field));
        }
    }
    // The longest values take more than one line.
    for (const int row : {2, 9}) {
        QVERIFY2(card.Label(ElementName(kRows.at(row).cardLabel, 1))->lines.size() > 1,
                 qPrintable(kRows.at(row).field));
    }
}

QTEST_MAIN(MaximumLengthsTest)
#include "test_maximum_lengths.moc"
