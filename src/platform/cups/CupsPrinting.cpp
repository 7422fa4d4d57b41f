// The print service proper, built as a module of its own: Qt's print support and libcups, with
// the libraries libcups brings (GnuTLS, Kerberos, Avahi), cost every start-up 4 MB and some
// milliseconds of dynamic linking when linked into the program, and only step 4 and the fax
// registration need them. The program loads this module on first use (platform/Printer.cpp).
#include "platform/Printer.h"

#include <QApplication>
#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <cups/cups.h>

#include <memory>
#include <optional>

namespace orivreg {
namespace {

// The page is drawn as vectors; the resolution only sets the painter's units.
constexpr int kPdfResolutionDpi = 1200;
constexpr int kConnectTimeoutMs = 30000;
// printer-state of a stopped (disabled) queue
constexpr const char* kPrinterStopped = "5";

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

struct DestinationFree {
    void operator()(cups_dest_t* destination) const { cupsFreeDests(1, destination); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationFree>;

struct IppDelete {
    void operator()(ipp_t* message) const { ippDelete(message); }
};
using IppMessage = std::unique_ptr<ipp_t, IppDelete>;

// A connection of its own to the scheduler that CUPS_SERVER, the client configuration or the
// default names, so that every call below sees its own errors.
Connection ConnectToScheduler() {
    return Connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                   kConnectTimeoutMs, nullptr));
}

// The named destination, or the default one when name is null.
Destination FindDestination(http_t* http, const char* name) {
    return Destination(cupsGetNamedDest(http, name, nullptr));
}

QWidget* DialogParent() {
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window) {
            return window;
        }
    }
    return nullptr;
}

// The dialog is opened after the default printer failed: it starts on another one.
QString FirstOtherPrinter() {
    const QString failed = QPrinterInfo::defaultPrinterName();
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        if (name != failed) {
            return name;
        }
    }
    return failed;
}

bool OptionIs(const cups_dest_t& destination, const char* option, const char* value) {
    const char* actual = cupsGetOption(option, destination.num_options, destination.options);
    return actual && qstrcmp(actual, value) == 0;
}

// The printer's default paper and its printable area, as Qt reads them from the queue's
// driver. A queue without one (a raw queue) prints on Qt's default paper, edge to edge.
PrintSheet SheetOf(const QString& printerName) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    QPrinter printer(info, QPrinter::HighResolution);
    // Qt starts every printer on its own default paper, not the queue's.
    if (info.defaultPageSize().isValid()) {
        printer.setPageSize(info.defaultPageSize());
    }
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(QPageLayout::Portrait);
    layout.setUnits(QPageLayout::Point);
    PrintSheet sheet;
    sheet.resolutionDpi = kPdfResolutionDpi;
    sheet.paper = layout.fullRect(QPageLayout::Point).size();
    sheet.printable = QRectF(QPointF(0, 0), sheet.paper).marginsRemoved(layout.minimumMargins());
    if (!sheet.printable.isValid()) {
        sheet.printable = QRectF(QPointF(0, 0), sheet.paper);
    }
    return sheet;
}

std::optional<QByteArray> RenderPdf(const QString& documentName, const PrintSheet& sheet,
                                    const PagePainter& paintPage) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly)) {
        return std::nullopt;
    }
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(documentName);
        writer.setResolution(sheet.resolutionDpi);
        writer.setPageLayout(QPageLayout(QPageSize(sheet.paper, QPageSize::Point),
                                         QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
        QPainter painter;
        if (!painter.begin(&writer)) {
            return std::nullopt;
        }
        paintPage(painter, sheet);
        if (!painter.end()) {
            return std::nullopt;
        }
    }
    buffer.close();
    return pdf;
}

std::optional<ipp_jstate_t> JobState(http_t* http, int jobId) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(),
                     "/jobs/%d", jobId);
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "job-state");
    // cupsDoRequest frees the request.
    const IppMessage response(cupsDoRequest(http, request, "/"));
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
        return std::nullopt;
    }
    ipp_attribute_t* state = ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM);
    if (!state) {
        return std::nullopt;
    }
    return static_cast<ipp_jstate_t>(ippGetInteger(state, 0));
}

// Hands the page to CUPS as a PDF document and follows the job there. The printers it counts
// and the paper it prints on are those that Qt's print support reads from the same scheduler.
class CupsPrinting final : public PrinterService {
public:
    int InstalledPrinterCount() const override;
    PrintOutcome PrintPage(const QString& documentName, const PagePainter& paintPage) override;
    QString ChoosePrinter() override;
    PrintOutcome PrintPageOn(const QString& printerName, const QString& documentName,
                             const PagePainter& paintPage) override;
    PrintOutcome LastJobOutcome() override;

private:
    QString m_lastDestination;
    int m_lastJobId = 0;
};

int CupsPrinting::InstalledPrinterCount() const {
    return static_cast<int>(QPrinterInfo::availablePrinters().size());
}

PrintOutcome CupsPrinting::PrintPage(const QString& documentName, const PagePainter& paintPage) {
    return PrintPageOn(QString(), documentName, paintPage);
}

QString CupsPrinting::ChoosePrinter() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(FirstOtherPrinter());
    QPrintDialog dialog(&printer, DialogParent());
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setWindowModality(Qt::ApplicationModal);
    // One page, always whole: only the printer is the user's to choose.
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return printer.printerName();
}

// An empty printer name is the default printer.
PrintOutcome CupsPrinting::PrintPageOn(const QString& printerName, const QString& documentName,
                                       const PagePainter& paintPage) {
    m_lastDestination.clear();
    m_lastJobId = 0;
    const Connection http = ConnectToScheduler();
    if (!http) {
        return PrintOutcome::Refused;
    }
    const QByteArray wanted = printerName.toLocal8Bit();
    const Destination destination =
        FindDestination(http.get(), wanted.isEmpty() ? nullptr : wanted.constData());
    // A stopped queue would take the job and hold it: the card would not come out now, while
    // the user is asked whether it did. A rejecting queue refuses the job below anyway.
    if (!destination || OptionIs(*destination, "printer-state", kPrinterStopped) ||
        OptionIs(*destination, "printer-is-accepting-jobs", "false")) {
        return PrintOutcome::Refused;
    }
    const char* name = destination->name;
    const std::optional<QByteArray> pdf =
        RenderPdf(documentName, SheetOf(QString::fromLocal8Bit(name)), paintPage);
    if (!pdf) {
        return PrintOutcome::Refused;
    }

    const QByteArray title = documentName.toUtf8();
    const int jobId = cupsCreateJob(http.get(), name, title.constData(), 0, nullptr);
    if (jobId <= 0) {
        return PrintOutcome::Refused;
    }
    const bool handedOver =
        cupsStartDocument(http.get(), name, jobId, title.constData(), CUPS_FORMAT_PDF, 1) ==
            HTTP_STATUS_CONTINUE &&
        cupsWriteRequestData(http.get(), pdf->constData(), static_cast<size_t>(pdf->size())) ==
            HTTP_STATUS_CONTINUE &&
        cupsFinishDocument(http.get(), name) <= IPP_STATUS_OK_CONFLICTING;
    if (!handedOver) {
        // A half-sent job would otherwise wait in the queue for a document that never comes.
        cupsCancelJob2(http.get(), name, jobId, 0);
        return PrintOutcome::Refused;
    }
    m_lastDestination = QString::fromLocal8Bit(name);
    m_lastJobId = jobId;
    return PrintOutcome::Accepted;
}

PrintOutcome CupsPrinting::LastJobOutcome() {
    if (m_lastJobId <= 0) {
        return PrintOutcome::Refused;
    }
    const Connection http = ConnectToScheduler();
    // The scheduler keeps a job it took across its own restarts: one that cannot be asked
    // now is still on its way.
    if (!http) {
        return PrintOutcome::Accepted;
    }
    const std::optional<ipp_jstate_t> state = JobState(http.get(), m_lastJobId);
    if (!state) {
        return PrintOutcome::Accepted;
    }
    const QByteArray name = m_lastDestination.toLocal8Bit();
    switch (*state) {
        case IPP_JSTATE_CANCELED:
        case IPP_JSTATE_ABORTED:
            return PrintOutcome::Aborted;
        case IPP_JSTATE_STOPPED:
            cupsCancelJob2(http.get(), name.constData(), m_lastJobId, 0);
            return PrintOutcome::Aborted;
        case IPP_JSTATE_PENDING:
        case IPP_JSTATE_HELD:
        case IPP_JSTATE_PROCESSING: {
            // The queue was stopped after it took the job: the card will not come out now.
            const Destination destination = FindDestination(http.get(), name.constData());
            if (destination && OptionIs(*destination, "printer-state", kPrinterStopped)) {
                cupsCancelJob2(http.get(), name.constData(), m_lastJobId, 0);
                return PrintOutcome::Aborted;
            }
            return PrintOutcome::Accepted;
        }
        case IPP_JSTATE_COMPLETED:
            return PrintOutcome::Accepted;
    }
    return PrintOutcome::Accepted;
}

}  // namespace
}  // namespace orivreg

// The module's one entry point; the caller owns the service it returns.
extern "C" Q_DECL_EXPORT orivreg::PrinterService* orivreg_create_printer_service() {
    return new orivreg::CupsPrinting;
}
