#pragma once

#include <QRectF>
#include <QString>
#include <QStringView>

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

// The length of the longest run of characters without a blank (a no-break space joins) or a
// line break.
qsizetype LongestUnbrokenRun(QStringView text);

// Shows the text in the panel's box, wrapped at word boundaries. A text with a run longer than
// any word is wrapped anywhere instead: Qt looks for a word boundary in such a run all over
// again at every line, which takes minutes for a long one.
void ShowText(const TextPanel& panel, const QString& text);

}  // namespace orivreg
