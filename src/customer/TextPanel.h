#pragma once

#include <QRectF>
#include <QString>

class QPlainTextEdit;
class QWidget;

namespace orivreg {

class PictureBox;

// A white frame holding a text that the user reads, selects and scrolls but cannot change.
struct TextPanel {
    PictureBox* frame = nullptr;
    QPlainTextEdit* text = nullptr;
};

// Creates the frame (named frameName) in the page and the text box (named textName) in it.
TextPanel CreateTextPanel(QWidget& page, const QString& frameName, const QString& textName);

// The frame takes the rectangle; the text fills it but for a white margin of 10 pixels on the
// left.
void PlaceTextPanel(const TextPanel& panel, const QRectF& frameRect);

}  // namespace orivreg
