/*
 * Fits the card into the printable area by one common scale.
 */
#include "submit/CardPlacement.h"

#include <algorithm>

namespace orivreg {

CardPlacement PlaceCard(const QSizeF& card, const QRectF& printable) {
    double scale = 1.0;
    if (card.width() > 0 && card.height() > 0) {
        scale =
            std::min({scale, printable.width() / card.width(), printable.height() / card.height()});
    }
    // A 600-wide card in a 480-wide area is drawn at 0.8; a negative ratio is raised to 0.
    return {printable.topLeft(), std::max(scale, 0.0)};
}

}  // namespace orivreg
