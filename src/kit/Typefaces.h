#pragma once

#include <QFont>
#include <QString>
#include <QStringView>

namespace orivreg {

// The window and the card were designed with "MS Sans Serif" and Arial, which no Linux system
// installs. Asking for them by name makes fontconfig search its whole configuration for a
// substitute each time a font is first loaded; naming the installed family it would pick
// anyway costs one lookup. Arial has a metric-compatible stand-in, Liberation Sans; the old
// bitmap "MS Sans Serif" has none, and DejaVu Sans is what the desktop shows for it.
QString InstalledFamily(QStringView designFamily);

// The font of the design family and size, as installed.
QFont DesignFont(QStringView designFamily, int points);

// The font of the texts the publisher supplies, on the presentation and privacy pages: Arial,
// 10 points.
QFont SuppliedTextFont();

}  // namespace orivreg
