#include "kit/LabelStyle.h"

#include <QLabel>
#include <QWidget>

namespace orivreg {

void SetBackground(QWidget& control, const QColor& colour) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::Window, colour);
    control.setPalette(palette);
    control.setAutoFillBackground(true);
}

void SetTextColour(QWidget& control, const QColor& colour) {
    QPalette palette = control.palette();
    // Steps are switched often; a palette set again would repaint the control for nothing.
    if (palette.color(QPalette::WindowText) == colour) {
        return;
    }
    palette.setColor(QPalette::WindowText, colour);
    control.setPalette(palette);
}

void FitWrappedLabel(QLabel& label, int width) {
    label.setWordWrap(true);
    const int height = label.heightForWidth(width);
    label.resize(width, height > 0 ? height : LineHeight(label));
}

int LineHeight(const QLabel& label) {
    const QMargins margins = label.contentsMargins();
    return label.fontMetrics().height() + 2 * label.margin() + margins.top() + margins.bottom();
}

}  // namespace orivreg
