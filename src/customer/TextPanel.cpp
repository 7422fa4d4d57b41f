/*
 * Creates and places a white, read-only text panel: a borderless PictureBox holding a
 * QPlainTextEdit. The text wraps at word boundaries, or anywhere for words longer than a line, and
 * scrolls only vertically. It takes focus by Tab or click, so the text can be selected with the
 * keyboard too. PlaceTextPanel then sizes the frame and the text box inside it.
 */
#include "customer/TextPanel.h"

#include "app/Controls.h"
#include "app/Palette.h"
#include "customer/Placement.h"

#include <QFont>
#include <QPlainTextEdit>

namespace orivreg {
namespace {

constexpr double kTextMargin = 10;
constexpr int kTextPointSize = 10;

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
    // Lines wrap at the widget's width, so a horizontal bar would never have anything to scroll.
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setFrameShape(QFrame::NoFrame);
    text->setFont(QFont(QStringLiteral("Arial"), kTextPointSize));
    QPalette colours = text->palette();
    colours.setColor(QPalette::Base, palette::kWhite);
    colours.setColor(QPalette::Window, palette::kWhite);
    text->setPalette(colours);
    return {frame, text};
}

void PlaceTextPanel(const TextPanel& panel, const QRectF& frameRect) {
    panel.frame->setGeometry(ToPixelRect(frameRect));
    // The text's rectangle is relative to the frame: a 400 by 300 frame puts the text at x 10 with
    // width 390 and full height, its right edge flush with the frame.
    const QRectF textRect(kTextMargin, 0, frameRect.width() - kTextMargin, frameRect.height());
    panel.text->setGeometry(ToPixelRect(textRect));
}

}  // namespace orivreg
