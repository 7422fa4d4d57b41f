/*
 * Picks a text size by asking the caller's line counter at candidate sizes, and moves card items
 * down by the growth of rows above them.
 */
#include "submit/CardFitting.h"

#include <algorithm>
#include <cmath>

namespace orivreg {

double FittedTextSize(double naturalPoints, double floorPoints,
                      const std::function<int(double points)>& linesAt) {
    if (floorPoints >= naturalPoints || linesAt(naturalPoints) <= 1) {
        return naturalPoints;
    }
    const int fewest = linesAt(floorPoints);
    // From the natural size down in whole steps; the floor itself ends the walk.
    const int steps = static_cast<int>(std::floor((naturalPoints - floorPoints) / kTextSizeStep));
    for (int step = 0; step <= steps; ++step) {
        const double points = naturalPoints - step * kTextSizeStep;
        if (linesAt(points) <= fewest) {
            return points;
        }
    }
    return floorPoints;
}

double ShiftedTop(double designTop, const std::vector<CardGrowth>& growths) {
    double top = designTop;
    for (const CardGrowth& growth : growths) {
        // A row starting at the item's own top does not move it; a negative growth counts as none.
        if (growth.top < designTop) {
            top += std::max(0.0, growth.extra);
        }
    }
    return top;
}

}  // namespace orivreg
