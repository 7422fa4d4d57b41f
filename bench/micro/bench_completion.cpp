#include "BuildConfig.h"
#include "customer/CustomerPage.h"
#include "keys/KeyPage.h"
#include "micro/BenchWindow.h"
#include "micro/Measure.h"
#include "submit/PlaceName.h"
#include "submit/RegistrationCard.h"
#include "submit/RegistrationUrl.h"
#include "summary/SummaryPage.h"

#include <QBuffer>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace orivreg::bench {
namespace {

const QString kSiteAddress = QStringLiteral("https://www.oriv.example");
constexpr int kSelectedKeys = 10;
constexpr int kSummaryStep = 5;
// What Qt gives a printer at high resolution.
constexpr int kPrintDpi = 1200;

// Ten selected keys and every field at its maximum length, the summary on show.
void PrepareCompleteRegistration(BenchWindow& bench) {
    bench.FillKeyList(kSelectedKeys);
    bench.FillCustomerFields();
    bench.window().GoToStep(kSummaryStep);
    Settle();
}

// The registration address as the on-line request builds it from the window.
void BuildUrl(benchmark::State& state) {
    BenchWindow bench;
    PrepareCompleteRegistration(bench);
    const KeyPage& keys = bench.keys();
    const CustomerPage& customer = bench.window().Customer();
    for (auto _ : state) {
        QString url;
        TimeWork(state, [&] {
            url = BuildRegistrationUrl(kSiteAddress, GatherSelectedKeys(keys.Rows()),
                                       customer.Data());
        });
        if (!url.contains(u"&AC9=")) {
            state.SkipWithError("the address lacks the tenth key");
            break;
        }
    }
}

// The floor of the address: the same pieces joined, nothing gathered from the window and nothing
// escaped.
void BareUrl(benchmark::State& state) {
    BenchWindow bench;
    PrepareCompleteRegistration(bench);
    const SelectedKeys keys = GatherSelectedKeys(bench.keys().Rows());
    const CustomerData data = bench.window().Customer().Data();
    const QString fields[] = {data.ragSociale, data.estensione, data.codCli, data.email,
                              data.indirizzo,  data.cap,        data.citta,  data.provincia,
                              data.tel,        data.fax,        data.piva};
    for (auto _ : state) {
        QString url;
        TimeWork(state, [&] {
            url = kSiteAddress + u"/home.htm?" + kSiteAddress + u"/asp/OrivReg/index.asp?";
            for (const QString& identifier : keys.identifiers) {
                url += u"&C0=" + identifier;
            }
            for (const QString& code : keys.productCodes) {
                url += u"&AC0=" + code;
            }
            for (const QString& field : fields) {
                url += u"&FIELD=" + field;
            }
        });
        benchmark::DoNotOptimize(url);
    }
}

QPageLayout A4WithoutMargins() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// The card laid out from the window, as the fax registration fills it, and rendered as a page of
// PDF, the form in which Qt hands a page to CUPS.
QByteArray LayOutAndRenderCard(const BenchWindow& bench) {
    const CustomerPage& customer = bench.window().Customer();
    RegistrationCard card(QString::fromUtf8(build::kFaxNumber));
    card.SetFields(
        [&bench](const QString& labelName) {
            const auto* label = qobject_cast<const QLabel*>(&bench.Control(labelName));
            return label ? label->text() : QString();
        },
        customer.Data());
    card.SetKeyLines(bench.window().Summary().KeyLines());
    card.SetPlaceAndDate(PlaceAndDate(customer.Data().citta, QDate(2026, 12, 12),
                                      QLocale(QLocale::Italian, QLocale::Italy)));

    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kPrintDpi);
    writer.setPageLayout(A4WithoutMargins());
    QPainter painter(&writer);
    card.Paint(painter, writer.resolution());
    painter.end();
    return pdf;
}

void RenderCard(benchmark::State& state) {
    BenchWindow bench;
    PrepareCompleteRegistration(bench);
    for (auto _ : state) {
        QByteArray pdf;
        TimeWork(state, [&] { pdf = LayOutAndRenderCard(bench); });
        if (!pdf.startsWith("%PDF")) {
            state.SkipWithError("no PDF was written");
            break;
        }
    }
}

// The floor of a PDF page: one line of text in the card's heading font.
void BarePdfPage(benchmark::State& state) {
    QFont font(QStringLiteral("Arial"), 12);
    font.setBold(true);
    for (auto _ : state) {
        QByteArray pdf;
        TimeWork(state, [&] {
            QBuffer buffer(&pdf);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            writer.setResolution(kPrintDpi);
            writer.setPageLayout(A4WithoutMargins());
            QPainter painter(&writer);
            painter.setFont(font);
            painter.drawText(QPointF(0, 200),
                             QStringLiteral("SCHEDA DI REGISTRAZIONE NUOVO UTENTE CD-ROM"));
            painter.end();
        });
        benchmark::DoNotOptimize(pdf);
    }
}

}  // namespace

void RegisterCompletionBenchmarks() {
    Register("Url.10keysMaxFields", Pace::Quick, BuildUrl);
    Register("Floor.Url", Pace::Quick, BareUrl);
    Register("Card.pdf", Pace::Quick, RenderCard);
    // What the customer waits for: the card's fonts are loaded and embedded for the first time.
    Register("Card.pdfFirst", Pace::Once, RenderCard);
    Register("Floor.Pdf", Pace::Quick, BarePdfPage);
}

}  // namespace orivreg::bench
