#pragma once

#include <functional>
#include <vector>

namespace orivreg {

// Sizes are in points; a text is set in steps of a quarter point, as type sizes go.
inline constexpr double kTextSizeStep = 0.25;

// The size a text is set at in the room it has, given how many lines it takes at each size.
// A text that fits on one line at its natural size keeps that size. Otherwise it takes the
// fewest lines it can take at the floor, at the largest size (natural down to the floor, in
// steps) that still sets it in that many lines: a text slightly too long shrinks onto one
// line, a long one wraps at the size that fills its lines best.
double FittedTextSize(double naturalPoints, double floorPoints,
                      const std::function<int(double points)>& linesAt);

// An item of the card that has grown downwards by extra (twips), from the row at top.
struct CardGrowth {
    double top = 0;
    double extra = 0;
};

// Where an item designed at designTop stands once the rows above it have grown: lower by the
// growth of every row that starts above it. Items of the grown row itself stay.
double ShiftedTop(double designTop, const std::vector<CardGrowth>& growths);

}  // namespace orivreg
