#pragma once

#include <QSize>

namespace orivreg {

// The screen the window opens on.
class ScreenService {
public:
    virtual ~ScreenService() = default;
    // The area a window may take, in device-independent pixels.
    virtual QSize AvailableSize() const = 0;
    // Twips per pixel, horizontally and vertically (1440 twips make an inch).
    virtual double TwipsPerPixelX() const = 0;
    virtual double TwipsPerPixelY() const = 0;
};

class QtScreenService final : public ScreenService {
public:
    QSize AvailableSize() const override;
    double TwipsPerPixelX() const override;
    double TwipsPerPixelY() const override;
};

}  // namespace orivreg
