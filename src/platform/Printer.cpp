#include "platform/Printer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace orivreg {

int QtPrinterService::InstalledPrinterCount() const {
    return static_cast<int>(QPrinterInfo::availablePrinters().size());
}

bool QtPrinterService::PrintPage(const QString& documentName, const PagePainter& paintPage) {
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    // A stopped (disabled) queue takes the job and holds it: the card would not come out now,
    // while the user is asked whether it did.
    if (defaultPrinter.isNull() || defaultPrinter.state() == QPrinter::Error) {
        return false;
    }
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printer.setDocName(documentName);
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Without a usable printer Qt quietly falls back to PDF output with no file name.
    if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat ||
        printer.printerName().isEmpty()) {
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    paintPage(painter, printer.resolution());
    return painter.end() && printer.printerState() != QPrinter::Error;
}

}  // namespace orivreg
