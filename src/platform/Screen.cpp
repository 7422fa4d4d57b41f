/*
 * Reads the primary screen's available area and its logical DPI. Twips per pixel is 1440 divided
 * by the DPI, with 96 DPI used when there is no screen or it reports a DPI of zero or less.
 */
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace orivreg {
namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kFallbackDpi = 96.0;

}  // namespace

QSize QtScreenService::AvailableSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

double QtScreenService::TwipsPerPixelX() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : kFallbackDpi;
    // For example, 96 DPI gives 15 twips per pixel, and 120 DPI gives 12.
    return kTwipsPerInch / (dpi > 0 ? dpi : kFallbackDpi);
}

double QtScreenService::TwipsPerPixelY() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : kFallbackDpi;
    return kTwipsPerInch / (dpi > 0 ? dpi : kFallbackDpi);
}

}  // namespace orivreg
