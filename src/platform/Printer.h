#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class QPainter;

namespace orivreg {

// The sheet a page is painted on: the device's resolution in dots per inch, the paper, and the
// part of it the printer can reach, in points from the paper's top left corner.
struct PrintSheet {
    int resolutionDpi = 0;
    QSizeF paper;
    QRectF printable;
};

// Paints one page; the painter's origin is the paper's top left corner, in device dots.
using PagePainter = std::function<void(QPainter& painter, const PrintSheet& sheet)>;

// What became of a page handed to the print system.
enum class PrintOutcome {
    Refused,   // the print system did not take the job
    Aborted,   // it took the job, then dropped it (cancelled, aborted, stopped)
    Accepted,  // the job waits, prints or has printed
};

// The installed printers and printing one page on the default printer or on one the user chose.
class PrinterService {
public:
    virtual ~PrinterService() = default;
    virtual int InstalledPrinterCount() const = 0;
    // Hands one page to the default printer, on its default paper: Accepted or Refused.
    virtual PrintOutcome PrintPage(const QString& documentName, const PagePainter& paintPage) = 0;
    // Shows the toolkit's print dialog, modal over the program's window: the name of the printer
    // the user chose, or empty when the dialog was cancelled. A service that cannot ask answers
    // as a cancelled dialog.
    virtual QString ChoosePrinter() { return {}; }
    // As PrintPage, on the named printer and its default paper. A service that cannot choose
    // refuses.
    virtual PrintOutcome PrintPageOn(const QString& /*printerName*/,
                                     const QString& /*documentName*/,
                                     const PagePainter& /*paintPage*/) {
        return PrintOutcome::Refused;
    }
    // Looks again at the job last handed over. A job that will not come out is cancelled, so
    // that nothing prints behind the user's back, and reported as Aborted.
    virtual PrintOutcome LastJobOutcome() = 0;
};

// Hands the page to CUPS as a PDF document and follows the job there. The printers it counts
// and the paper it prints on are those that Qt's print support reads from the same scheduler.
// The work is done by the print module, loaded on first use: without it there is no printer
// to count and every page is refused.
class CupsPrinterService final : public PrinterService {
public:
    CupsPrinterService();
    ~CupsPrinterService() override;
    int InstalledPrinterCount() const override;
    PrintOutcome PrintPage(const QString& documentName, const PagePainter& paintPage) override;
    QString ChoosePrinter() override;
    PrintOutcome PrintPageOn(const QString& printerName, const QString& documentName,
                             const PagePainter& paintPage) override;
    PrintOutcome LastJobOutcome() override;

private:
    PrinterService* Module() const;

    mutable std::unique_ptr<PrinterService> m_module;
    mutable bool m_loadTried = false;
};

}  // namespace orivreg
