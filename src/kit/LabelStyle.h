#pragma once

#include <QColor>

class QLabel;
class QWidget;

namespace orivreg {

// Paints a control's own background in a colour (a band, or the colour of its container).
void SetBackground(QWidget& control, const QColor& colour);
// Gives a control's text a colour; a control whose text has it already is left as it is.
void SetTextColour(QWidget& control, const QColor& colour);

// Word-wraps a label at a width and lets its height follow the text.
void FitWrappedLabel(QLabel& label, int width);

// The height of one line of a label's text, whatever the label holds now.
int LineHeight(const QLabel& label);

}  // namespace orivreg
