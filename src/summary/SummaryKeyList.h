#pragma once

#include "kit/Controls.h"

class QScrollBar;

namespace orivreg {

// The summary's key lines, picRiepChiavi: a tab stop between the customer data and the button
// bar, so that lines beyond those shown can be read without a mouse. Up and Down, Page Up and
// Page Down, Home and End scroll it as its scroll bar would; so does the wheel over any line.
// The window's own keys (Left, Right, Enter, Escape) act as on any picture container.
class SummaryKeyList final : public PictureBox {
    Q_OBJECT
public:
    explicit SummaryKeyList(QWidget* parent);

    // The scroll bar that moves the lines, vscRiepChiavi.
    void ScrollWith(QScrollBar& scrollBar);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QScrollBar* m_scrollBar = nullptr;
};

}  // namespace orivreg
