/*
 * Lays out form rows of a label and a field in exact page units. Each Place function sets an
 * item's rects from the row before it, or from its neighbours. ToPixelRect then turns the result
 * into widget pixels. Vertical centring runs both ways: labels on fields and fields on labels.
 */
#include "kit/Placement.h"

#include "kit/ControlTexts.h"
#include "rules/Geometry.h"

#include <QLabel>

namespace orivreg {
namespace {

// Centred vertically on the row of height `height` that starts at `top`.
double CentredTop(double top, double height, double ownHeight) {
    // Example: a row starting at 10 and 20 high centres a 12-high control at 10 + (20 − 12) / 2 =
    // 14.
    return top + (height - ownHeight) / 2;
}

}  // namespace

void PlaceBelow(FieldPlace& item, const FieldPlace* preceding, bool rightAligned,
                double pageWidth) {
    QRectF& field = item.field;
    QRectF& label = item.label;
    // Without a preceding item the field keeps its place and size, and only the label is centred
    // on it.
    if (preceding) {
        if (rightAligned) {
            // Right-aligned rows keep their field at a gap from the page's right edge, with the
            // label a gap to its left.
            field.moveLeft(pageWidth - field.width() - kPlacementGap);
            label.moveLeft(field.left() - label.width() - kPlacementGap);
        } else {
            field.moveLeft(preceding->field.left());
            label.moveLeft(preceding->label.left());
        }
        // Starts a gap below the preceding field and takes its height. A field at top 10 and 20
        // high, with gap g, puts this one at 30 + g.
        field.moveTop(preceding->field.top() + preceding->field.height() + kPlacementGap);
        field.setHeight(preceding->field.height());
    }
    label.moveTop(CentredTop(field.top(), field.height(), label.height()));
}

void PlaceRightOf(FieldPlace& item, const FieldPlace* preceding, bool rightAligned,
                  double pageWidth, QSizeF labelFit) {
    QRectF& field = item.field;
    QRectF& label = item.label;
    if (preceding) {
        // The label takes its fitted size and the preceding field's row, so both items share one
        // line.
        label.setSize(labelFit);
        label.moveTop(
            CentredTop(preceding->field.top(), preceding->field.height(), label.height()));
        if (!rightAligned) {
            label.moveLeft(preceding->field.left() + preceding->field.width() + kPlacementGap);
        }
        field.setHeight(preceding->field.height());
    }
    if (rightAligned) {
        // This also sets the label's left edge, which the preceding branch skipped for
        // right-aligned rows.
        field.moveLeft(pageWidth - field.width() - kPlacementGap);
        label.moveLeft(field.left() - label.width() - kPlacementGap);
    } else {
        field.moveLeft(label.left() + label.width() + kPlacementGap);
    }
    field.moveTop(CentredTop(label.top(), label.height(), field.height()));
}

void PlaceBetween(FieldPlace& item, const FieldPlace& left, const FieldPlace& right,
                  bool rightAligned, QSizeF labelFit) {
    QRectF& field = item.field;
    QRectF& label = item.label;
    label.setSize(labelFit);
    label.moveTop(CentredTop(left.field.top(), left.field.height(), label.height()));
    if (rightAligned) {
        // Right-aligned: the field ends a gap before the right item's label, and this label sits a
        // gap before the field.
        field.moveLeft(right.label.left() - field.width() - kPlacementGap);
        label.moveLeft(field.left() - kPlacementGap - label.width());
    } else {
        // Left-aligned: the label starts a gap after the left item's field, and this field follows
        // its own label.
        label.moveLeft(left.field.left() + left.field.width() + kPlacementGap);
        field.moveLeft(label.left() + label.width() + kPlacementGap);
    }
    field.setHeight(left.field.height());
    field.moveTop(CentredTop(label.top(), label.height(), field.height()));
}

QLabel* LabelOf(const QWidget& window, const QWidget& field) {
    const QString name = field.objectName();
    // The label's name is the field's with its first three characters replaced by "lbl", as in
    // "txtNome" to "lblNome". A name of three or fewer characters has no such label.
    if (name.size() <= 3) {
        return nullptr;
    }
    return qobject_cast<QLabel*>(FindControl(window, QString(u"lbl" + name.mid(3))));
}

QRect ToPixelRect(const QRectF& exact) {
    // The edges are converted, not the width and height, so two rects that touch in page units
    // still touch in pixels.
    const int left = ToPixels(exact.left());
    const int top = ToPixels(exact.top());
    const int right = ToPixels(exact.left() + exact.width());
    const int bottom = ToPixels(exact.top() + exact.height());
    return {left, top, right - left, bottom - top};
}

}  // namespace orivreg
