/*
 * Creates and places a read-only text panel: a white frame holding a plain-text box that wraps to
 * its width, scrolls only vertically, and can be selected and focused from the keyboard. ShowText
 * sets the text and picks the wrap mode from the longest run that has no breaking blank.
 */
#include "texts/TextPanel.h"

#include "kit/Controls.h"
#include "kit/LabelStyle.h"
#include "kit/Placement.h"
#include "kit/Typefaces.h"
#include "rules/Palette.h"

#include <QFont>
#include <QPlainTextEdit>

#include <algorithm>

namespace orivreg {
namespace {

constexpr double kTextMargin = 10;
// Longer than any word of a text meant for reading.
constexpr qsizetype kLongestWord = 1000;

}  // namespace

TextPanel CreateTextPanel(QWidget& page, const QString& frameName, const QString& textName) {
    auto* frame = new PictureBox(frameName, &page);
    frame->setFrameShape(QFrame::NoFrame);
    frame->SetBackground(palette::kWhite);

    auto* text = new QPlainTextEdit(frame);
    text->setObjectName(textName);
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setFocusPolicy(Qt::StrongFocus);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setFrameShape(QFrame::NoFrame);
    text->setFont(SuppliedTextFont());
    SetTextBoxBackground(*text, palette::kWhite);
    return {frame, text};
}

void PlaceTextPanel(const TextPanel& panel, const QRectF& frameRect) {
    panel.frame->setGeometry(ToPixelRect(frameRect));
    // The text starts kTextMargin from the frame's left edge and reaches its right edge: a
    // 400-pixel frame gives a box at 10 that is 390 wide.
    const QRectF textRect(kTextMargin, 0, frameRect.width() - kTextMargin, frameRect.height());
    panel.text->setGeometry(ToPixelRect(textRect));
}

qsizetype LongestUnbrokenRun(QStringView text) {
    // The no-break spaces are blanks that join, not part.
    auto breaks = [](QChar c) {
        return c.isSpace() && c != QChar::Nbsp && c != QChar(0x2007) && c != QChar(0x202F);
    };
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const QChar c : text) {
        // For example, "ab cd" counts runs of 1, 2, 0, 1 and 2, so its longest run is 2.
        run = breaks(c) ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

void ShowText(const TextPanel& panel, const QString& text) {
    // Past kLongestWord characters without a break, the box wraps anywhere.
    panel.text->setWordWrapMode(LongestUnbrokenRun(text) > kLongestWord
                                    ? QTextOption::WrapAnywhere
                                    : QTextOption::WrapAtWordBoundaryOrAnywhere);
    panel.text->setPlainText(text);
}

}  // namespace orivreg
