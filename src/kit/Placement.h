#pragma once

#include <QRectF>
#include <QSizeF>

class QLabel;
class QWidget;

namespace orivreg {

// Between a label and its field, a field and the next label, two rows, and a right-aligned
// field and the page's right edge.
inline constexpr double kPlacementGap = 6.0;

// A text box and its label, in exact (possibly fractional) pixels of the page.
struct FieldPlace {
    QRectF field;
    QRectF label;
};

// On the row below the preceding field: under it and its label, or pushed against the page's
// right edge when right-aligned. Without a preceding field only the label is centred on the
// field. The field takes the preceding field's height.
void PlaceBelow(FieldPlace& item, const FieldPlace* preceding, bool rightAligned, double pageWidth);

// On the row of the preceding field, after it or against the page's right edge. labelFit is
// the label's size fitted to its caption, which it takes when there is a preceding field.
void PlaceRightOf(FieldPlace& item, const FieldPlace* preceding, bool rightAligned,
                  double pageWidth, QSizeF labelFit);

// On the row of the left neighbour, after it or, when right-aligned, ending before the right
// neighbour's label. The label takes its caption's size, labelFit.
void PlaceBetween(FieldPlace& item, const FieldPlace& left, const FieldPlace& right,
                  bool rightAligned, QSizeF labelFit);

// The label of a field: the window's label named "lbl" and the field's name without its
// three-letter kind prefix (txtCAP -> lblCAP); nullptr when there is none.
QLabel* LabelOf(const QWidget& window, const QWidget& field);

// Whole pixels for an exact rectangle: its edges are rounded, so that neighbours keep their
// gaps and a right edge stays where it was computed.
QRect ToPixelRect(const QRectF& exact);

}  // namespace orivreg
