/*
 * Gives controls the colours the window was designed under without overriding any colour already
 * set on them. Each public function copies the control's palette, fills the unset roles from
 * DesignedPalette through UseDesignedColour, and sets the palette back only when that is needed.
 * SetBackground also turns on background filling, so the chosen colour is actually painted.
 */
#include "kit/LabelStyle.h"

#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <memory>

namespace orivreg {
namespace {

// The three states a palette keeps colours for. A role counts as set only if every one of them has
// its own brush.
constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive,
                                            QPalette::Disabled};

// Gives a role its designed colour in every state where the control has none of its own: only
// those survive a change of the desktop's palette. Returns whether anything changed.
bool UseDesignedColour(QPalette& colours, QPalette::ColorRole role) {
    bool changed = false;
    for (const QPalette::ColorGroup group : kGroups) {
        // isBrushSet is true only for a brush set on this palette, not one it inherits. So a
        // colour the program set survives, and an inherited desktop colour is replaced.
        if (!colours.isBrushSet(group, role)) {
            colours.setBrush(group, role, DesignedPalette().brush(group, role));
            changed = true;
        }
    }
    return changed;
}

}  // namespace

const QPalette& DesignedPalette() {
    // Built on the first call and kept. The Fusion style is deleted by the unique_ptr once its
    // palette has been copied. If Fusion cannot be created, the fallback palette is built from
    // black and white.
    static const QPalette designed = [] {
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        return fusion ? fusion->standardPalette() : QPalette(Qt::black, Qt::white);
    }();
    return designed;
}

void SetBackground(QWidget& control, const QColor& colour) {
    QPalette palette = control.palette();
    // setColor sets the colour in all three states.
    palette.setColor(QPalette::Window, colour);
    UseDesignedColour(palette, QPalette::WindowText);
    control.setPalette(palette);
    control.setAutoFillBackground(true);
}

void UseDesignedText(QWidget& surface) {
    QPalette palette = surface.palette();
    if (UseDesignedColour(palette, QPalette::WindowText)) {
        surface.setPalette(palette);
    }
}

void UseDesignedLook(QWidget& control) {
    QPalette palette = control.palette();
    bool changed = false;
    // QPalette::NoRole lies inside this range but names no colour, so it is skipped.
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        if (role != QPalette::NoRole) {
            changed |= UseDesignedColour(palette, static_cast<QPalette::ColorRole>(role));
        }
    }
    if (changed) {
        control.setPalette(palette);
    }
}

void SetTextBoxBackground(QWidget& box, const QColor& colour) {
    QPalette palette = box.palette();
    // Base fills the area behind the text and Window fills the rest of the box, so both get the
    // ground colour.
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Window, colour);
    UseDesignedColour(palette, QPalette::Text);
    box.setPalette(palette);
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
    // When the label gives no positive height for the width, it gets one line's height instead of
    // none.
    const int height = label.heightForWidth(width);
    label.resize(width, height > 0 ? height : LineHeight(label));
}

int LineHeight(const QLabel& label) {
    const QMargins margins = label.contentsMargins();
    // Example: a font 16 pixels high, a margin of 3 and contents margins of 1 above and below give
    // 16 + 6 + 2 = 24.
    return label.fontMetrics().height() + 2 * label.margin() + margins.top() + margins.bottom();
}

}  // namespace orivreg
