#pragma once

#include <QLabel>

class QPainter;

namespace orivreg {

// One line of plain text that the user must be able to read whole. A text that fits shows as a
// plain label. A text wider than the label shows its beginning, cut with an ellipsis, and the
// whole text is offered as the label's tooltip, wrapped to the screen, and as its accessible
// description (its accessible name is the whole text anyway). A cut line is also a tab stop:
// while it has the focus it shows a frame and its whole text in a note below it, for those who
// read without a mouse. A reachable line is a tab stop whenever it has a text, cut or not, for
// those who read by ear; a line that fits shows its frame only while it has the focus.
class FullTextLabel final : public QLabel {
    Q_OBJECT
public:
    explicit FullTextLabel(QWidget* parent = nullptr);

    void SetLine(const QString& text);
    void SetReachable(bool reachable);
    // True when the text is wider than the label can show.
    bool IsCut() const;

Q_SIGNALS:
    void FocusEntered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void OfferWholeText();
    void DrawFocusFrame(QPainter& painter) const;

    bool m_reachable = false;
};

}  // namespace orivreg
