/*
 * RGB colours, 0 to 255 per channel; the key list's stripes use light grey and white.
 */
#pragma once

#include <QColor>

namespace orivreg::palette {

inline const QColor kDarkBlue{0, 48, 104};
inline const QColor kLightGrey{224, 224, 224};
inline const QColor kDarkGrey{104, 104, 104};
inline const QColor kWhite{255, 255, 255};

}  // namespace orivreg::palette
