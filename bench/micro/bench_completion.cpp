#include "BuildConfig.h"
#include "customer/CustomerPage.h"
#include "keys/KeyPage.h"
#include "micro/BenchWindow.h"
#include "micro/Measure.h"
#include "platform/Printer.h"
#include "submit/PlaceName.h"
#include "submit/RegistrationCard.h"
#include "submit/RegistrationUrl.h"
#include "summary/SummaryPage.h"

#include <QBuffer>
#include <QDate>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace orivreg::bench {
namespace {

const QString kSiteAddress = QStringLiteral("https://www.oriv.example");
constexpr int kSelectedKeys = 10;
// What Qt gives a printer at high resolution.
constexpr int kPrintDpi = 1200;

// Ten selected keys and every field at its maximum length, the summary on show.
void PrepareCompleteRegistration(BenchWindow& bench) {
    bench.FillKeyList(kSelectedKeys);
    bench.FillCustomerFields();
    bench.window().GoToStep(Step::Summary);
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
            url = BuildRegistrationUrl(kSiteAddress, GatherKeys(keys.SelectedEntries()),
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
    const SelectedKeys keys = GatherKeys(bench.keys().SelectedEntries());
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

// A4 on an office printer that cannot reach the outer quarter inch.
PrintSheet A4WithHardwareMargins() {
    return {kPrintDpi, QSizeF(595, 842), QRectF(18, 18, 559, 806)};
}

// The card laid out from the window, as the fax registration fills it.
RegistrationCard LayOutCard(const BenchWindow& bench) {
    const CustomerPage& customer = bench.window().Customer();
    RegistrationCard card(QString::fromUtf8(build::kFaxNumber));
    card.SetFields(customer.Data());
    card.SetKeyLines(bench.window().Summary().KeyLines());
    card.SetPlaceAndDate(PlaceAndDate(customer.Data().citta, QDate(2026, 12, 12),
                                      QLocale(QLocale::Italian, QLocale::Italy)));
    return card;
}

// The card laid out and rendered as a page of PDF, the form in which it goes to CUPS.
QByteArray LayOutAndRenderCard(const BenchWindow& bench) {
    const RegistrationCard card = LayOutCard(bench);
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kPrintDpi);
    writer.setPageLayout(A4WithoutMargins());
    QPainter painter(&writer);
    card.PaintOnSheet(painter, A4WithHardwareMargins());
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

// The card handed to the default printer of the scheduler that CUPS_SERVER names, up to the
// scheduler's answer: the paper looked up, the PDF rendered, the job created and sent. bench/run.sh
// gives it a raw queue of a private scheduler when it runs as root.
void SubmitCard(benchmark::State& state) {
    BenchWindow bench;
    PrepareCompleteRegistration(bench);
    const RegistrationCard card = LayOutCard(bench);
    CupsPrinterService printers;
    if (printers.InstalledPrinterCount() < 1) {
        state.SkipWithError("no print queue (bench/run.sh sets one up when run as root)");
        return;
    }
    for (auto _ : state) {
        PrintOutcome outcome = PrintOutcome::Refused;
        TimeWork(state, [&] { outcome = card.PrintCard(printers); });
        if (outcome != PrintOutcome::Accepted) {
            state.SkipWithError("the scheduler refused the card");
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
    Register("Card.submit", Pace::Slow, SubmitCard);
}

}  // namespace orivreg::bench
