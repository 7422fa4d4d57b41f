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

constexpr int kDpi = 144;
constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;
constexpr double kPageTwips = 12500;

int ToPixels(double twips) {
    return qRound(twips * kDpi / kTwipsPerInch);
}

// Prints into an image of the test's own, at a known resolution.
class ImagePrinter final : public PrinterService {
public:
    int InstalledPrinterCount() const override { return 1; }
    PrintOutcome PrintPage(const QString& /*documentName*/, const PagePainter& paintPage) override {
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
        const int dotsPerMetre = qRound(kDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        image.fill(Qt::white);
        return image;
    }

    QImage page;
    int printedPages = 0;
};

struct FieldRow {
    QString field;
    QString cardLabel;
};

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
    return qGray(pixel) < 160;
}

}  // namespace

class MaximumLengthsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyFieldAtItsMaximumReachesTheUrlWhole();
    void everyFieldAtItsMaximumStaysOnItsRowOfTheCard();
};

void MaximumLengthsTest::everyFieldAtItsMaximumReachesTheUrlWhole() {
    // The characters that grow most when escaped.
    const FieldValues values = With(FullFields(u'%'), {{"txtCodCli", "&&&&&&"},
                                                       {"txtEstensione", QString(40, u'=')},
                                                       {"txtIndirizzo", QString(120, u'#')},
                                                       {"txtCitta", QString(40, u'/')},
                                                       {"txtProvincia", "?:"},
                                                       {"txtPIVA", "\"'<>+%&=?#/:<>'\""}});
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    const Walk walk = ReachSummary(fixture.window(), Way::OnLine, values);
    QVERIFY2(walk, qPrintable(walk.failure));
    for (const auto& [name, value] : values) {
        auto* box = fixture.Find<QLineEdit>(name);
        QVERIFY(box);
        QCOMPARE(box->text(), value);
        QCOMPARE(box->text().size(), box->maxLength());
    }

    fixture.fakes().messages.QueueAnswer(Answer::No);
    PressComplete(fixture.window());

    QCOMPARE(fixture.fakes().browser.launchedUrls.size(), 1);
    const QString url = fixture.fakes().browser.launchedUrls.front();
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
    qsizetype from = url.indexOf(u"&RAGSOCIALE=");
    QVERIFY(from > 0);
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const auto& [key, text] = expected.at(i);
        QCOMPARE(url.mid(from, key.size()), key);
        const qsizetype valueStart = from + key.size();
        const qsizetype next = i + 1 < expected.size() ? url.indexOf(u'&', valueStart) : url.size();
        QVERIFY(next >= valueStart);
        const QString value = url.mid(valueStart, next - valueStart);
        QCOMPARE(QUrl::fromPercentEncoding(value.toUtf8()), text);
        from = next;
    }
    QCOMPARE(from, url.size());
}

void MaximumLengthsTest::everyFieldAtItsMaximumStaysOnItsRowOfTheCard() {
    FakeServices fakes;
    ImagePrinter printer;
    QTemporaryDir programDirectory;
    QVERIFY(programDirectory.isValid());
    WindowOn window(Services{fakes.messages, fakes.screen, printer, fakes.browser, fakes.clock,
                             programDirectory.path()});
    QVERIFY(window.Start());
    // The widest capital there is, in every field.
    const Walk walk = ReachSummary(window.window(), Way::Fax, FullFields(u'W'));
    QVERIFY2(walk, qPrintable(walk.failure));
    fakes.messages.QueueAnswer(Answer::No);

    PressComplete(window.window());

    QCOMPARE(printer.printedPages, 1);
    const QImage& printed = printer.page;

    // The same card without the customer's values, drawn the same way.
    const CustomerData customer = window.window().Customer().Data();
    const QString placeAndDate =
        PlaceAndDate(customer.citta, fakes.clock.Today(), fakes.clock.UserLocale());
    RegistrationCard filled(QString::fromUtf8(build::kFaxNumber));
    filled.SetFields(customer);
    RegistrationCard empty(QString::fromUtf8(build::kFaxNumber));
    empty.SetFields(CustomerData{});
    empty.SetKeyLines(window.window().Summary().KeyLines());
    empty.SetPlaceAndDate(placeAndDate);
    QImage bare = ImagePrinter::BlankPage();
    {
        QPainter painter(&bare);
        empty.Paint(painter, kDpi);
    }

    // Where each value may print: its own row, from its place to the card's right edge.
    const int cardRight = ToPixels(RegistrationCard::kWidthTwips);
    std::vector<QRect> valueRows;
    for (const FieldRow& row : kRows) {
        const CardLabel* value = filled.Label(ElementName(row.cardLabel, 1));
        QVERIFY(value);
        valueRows.emplace_back(
            QPoint(ToPixels(value->geometry.left()) - 1, ToPixels(value->geometry.top()) - 1),
            QPoint(cardRight, ToPixels(value->geometry.bottom()) + 1));
    }
    for (int y = 0; y < printed.height(); ++y) {
        for (int x = 0; x < printed.width(); ++x) {
            const QRgb pixel = printed.pixel(x, y);
            if (x >= cardRight) {
                QVERIFY2(!IsInk(pixel),
                         qPrintable(QStringLiteral("ink off the card at %1, %2").arg(x).arg(y)));
                continue;
            }
            if (pixel == bare.pixel(x, y)) {
                continue;
            }
            const bool onItsRow = std::any_of(valueRows.begin(), valueRows.end(),
                                              [x, y](const QRect& r) { return r.contains(x, y); });
            QVERIFY2(
                onItsRow,
                qPrintable(QStringLiteral("a value printed at %1, %2, off its row").arg(x).arg(y)));
        }
    }
    // The longest values run to the card's edge, where they are cut.
    for (const int row : {2, 9}) {
        const QRect edge(QPoint(cardRight - 20, valueRows.at(row).top()),
                         QPoint(cardRight - 1, valueRows.at(row).bottom()));
        bool inked = false;
        for (int y = edge.top(); y <= edge.bottom() && !inked; ++y) {
            for (int x = edge.left(); x <= edge.right() && !inked; ++x) {
                inked = IsInk(printed.pixel(x, y));
            }
        }
        QVERIFY2(inked, qPrintable(kRows.at(row).field));
    }
}

QTEST_MAIN(MaximumLengthsTest)
#include "test_maximum_lengths.moc"
