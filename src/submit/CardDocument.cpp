#include "submit/CardDocument.h"

#include "platform/Printer.h"
#include "submit/RegistrationCard.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace orivreg {
namespace {

// The page is drawn as vectors; the resolution only sets the painter's units.
constexpr int kResolutionDpi = 1200;
constexpr double kTwipsPerPoint = 20.0;
// Half an inch at the top, and at least a quarter inch at the sides: inside what home
// printers reach. The card stands centred between the sides.
constexpr double kTopMarginPoints = 36;
constexpr double kLeastSideMarginPoints = 18;

PrintSheet SheetOn(QPageSize::PageSizeId paper) {
    PrintSheet sheet;
    sheet.resolutionDpi = kResolutionDpi;
    sheet.paper = QPageSize(paper).size(QPageSize::Point);
    const double cardWidth = RegistrationCard::kWidthTwips / kTwipsPerPoint;
    const double side = std::max(kLeastSideMarginPoints, (sheet.paper.width() - cardWidth) / 2.0);
    sheet.printable =
        QRectF(QPointF(0, 0), sheet.paper)
            .marginsRemoved(QMarginsF(side, kTopMarginPoints, side, kTopMarginPoints));
    return sheet;
}

}  // namespace

QString SaveCardAsPdf(const RegistrationCard& card, const QString& path,
                      QPageSize::PageSizeId paper) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    const PrintSheet sheet = SheetOn(paper);
    {
        QPdfWriter writer(&file);
        writer.setTitle(RegistrationCard::DocumentName());
        writer.setCreator(QStringLiteral("OrivReg"));
        writer.setResolution(sheet.resolutionDpi);
        writer.setPageLayout(
            QPageLayout(QPageSize(paper), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return file.errorString().isEmpty() ? QStringLiteral("PDF non creato")
                                                : file.errorString();
        }
        card.PaintOnSheet(painter, sheet);
        painter.end();
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return {};
}

}  // namespace orivreg
