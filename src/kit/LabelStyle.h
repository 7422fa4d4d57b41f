#pragma once

#include <QColor>
#include <QPalette>

class QLabel;
class QWidget;

namespace orivreg {

// The palette the window was designed under: Qt's own light one, which a desktop without a
// theme gives every program. Beside the colours the program names, it gives the texts and
// options drawn on the program's own surfaces their colours, whatever the desktop's theme.
const QPalette& DesignedPalette();

// Paints a control's own background in a colour (a band, or the colour of its container).
// Like every surface the program paints, it also gets the designed text colours.
void SetBackground(QWidget& control, const QColor& colour);
// Gives a control's text a colour; a control whose text has it already is left as it is.
void SetTextColour(QWidget& control, const QColor& colour);

// The designed text colour, for a surface the program paints itself and the controls on it
// that leave their text colour to it: a dark theme's would put light text on the light pages.
// A colour the program gave the surface's text stays.
void UseDesignedText(QWidget& surface);
// Every designed colour the control has not been given otherwise: an option button drawn on a
// page, its round mark and ground included.
void UseDesignedLook(QWidget& control);
// A read-only text box on a ground the program chose: that ground and the designed text.
void SetTextBoxBackground(QWidget& box, const QColor& colour);

// Word-wraps a label at a width and lets its height follow the text.
void FitWrappedLabel(QLabel& label, int width);

// The height of one line of a label's text, whatever the label holds now.
int LineHeight(const QLabel& label);

}  // namespace orivreg
