#pragma once

#include <QString>

#include <functional>

class QPainter;

namespace orivreg {

// Paints one page; the device's resolution in dots per inch is given so that the painter can
// turn the page's own units into device pixels.
using PagePainter = std::function<void(QPainter& painter, int resolutionDpi)>;

// The installed printers and printing one page on the default printer.
class PrinterService {
public:
    virtual ~PrinterService() = default;
    virtual int InstalledPrinterCount() const = 0;
    // Prints one page on the default printer; false on any error, or when there is no printer.
    virtual bool PrintPage(const QString& documentName, const PagePainter& paintPage) = 0;
};

// Talks to the printers that Qt's print support sees (CUPS on Linux).
class QtPrinterService final : public PrinterService {
public:
    int InstalledPrinterCount() const override;
    bool PrintPage(const QString& documentName, const PagePainter& paintPage) override;
};

}  // namespace orivreg
