#pragma once

#include <cmath>

namespace orivreg {

// Rounds to the nearest whole number, a half to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline long RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) {
        return static_cast<long>(floor) + 1;
    }
    if (fraction < 0.5) {
        return static_cast<long>(floor);
    }
    const long lower = static_cast<long>(floor);
    return (lower % 2 == 0) ? lower : lower + 1;
}

// Positions are computed exactly; Qt takes whole pixels.
inline int ToPixels(double value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace orivreg
