#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace orivreg {

// Where the card lies on the paper: its top left corner, in the paper's units, and the factor
// it is drawn at.
struct CardPlacement {
    QPointF topLeft;
    double scale = 1.0;

    friend bool operator==(const CardPlacement&, const CardPlacement&) = default;
};

// The card at the printable area's top left corner, at its natural size; where it does not fit
// there, scaled down, keeping its proportions, until it does. Card and area in the same units.
CardPlacement PlaceCard(const QSizeF& card, const QRectF& printable);

}  // namespace orivreg
