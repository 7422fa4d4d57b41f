#include "kit/FullTextLabel.h"

#include "kit/InputHint.h"
#include "kit/LabelStyle.h"

#include <QPainter>
#include <QPen>
#include <QStyle>

namespace orivreg {
namespace {

// A tooltip wraps only between words: a long word (an e-mail address) gets invisible places
// where a line may break.
constexpr qsizetype kLongestUnbrokenRun = 24;

QString WithBreakOpportunities(const QString& text) {
    QString broken;
    broken.reserve(text.size() + text.size() / kLongestUnbrokenRun);
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        run = c.isSpace() ? 0 : run + 1;
        broken += c;
        const bool insidePair = c.isHighSurrogate();
        if (run >= kLongestUnbrokenRun && !insidePair) {
            broken += QChar(0x200B);
            run = 0;
        }
    }
    return broken;
}

}  // namespace

FullTextLabel::FullTextLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void FullTextLabel::SetLine(const QString& text) {
    setText(text);
    OfferWholeText();
}

void FullTextLabel::SetReachable(bool reachable) {
    m_reachable = reachable;
    OfferWholeText();
}

bool FullTextLabel::IsCut() const {
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

void FullTextLabel::paintEvent(QPaintEvent* event) {
    if (!IsCut()) {
        QLabel::paintEvent(event);
        if (hasFocus()) {
            QPainter painter(this);
            DrawFocusFrame(painter);
        }
        return;
    }
    // Drawn as the label draws its text, only cut where it ends at the label's edge.
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area,
                          int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), shown, foregroundRole());
    if (hasFocus()) {
        DrawFocusFrame(painter);
    }
}

void FullTextLabel::DrawFocusFrame(QPainter& painter) const {
    painter.setPen(QPen(DesignedPalette().color(QPalette::Highlight), 1, Qt::DashLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FullTextLabel::focusInEvent(QFocusEvent* event) {
    QLabel::focusInEvent(event);
    update();
    Q_EMIT FocusEntered();
    if (IsCut()) {
        InputHint::Show(*this, text(), InputHint::Lasting::WhileFocused);
    }
}

void FullTextLabel::focusOutEvent(QFocusEvent* event) {
    QLabel::focusOutEvent(event);
    update();
}

void FullTextLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    OfferWholeText();
}

void FullTextLabel::OfferWholeText() {
    const bool cut = IsCut();
    // As rich text the tooltip wraps to the screen; blanks stay as typed.
    setToolTip(cut ? u"<p style=\"white-space:pre-wrap\">" +
                         WithBreakOpportunities(text()).toHtmlEscaped() + u"</p>"
                   : QString());
    setAccessibleDescription(cut ? text() : QString());
    // Only a cut line has more to show than it shows, to the eye; to the ear every line has.
    const bool stop = cut || (m_reachable && !text().isEmpty());
    setFocusPolicy(stop ? Qt::TabFocus : Qt::NoFocus);
}

}  // namespace orivreg
