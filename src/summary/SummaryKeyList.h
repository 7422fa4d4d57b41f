#pragma once

#include "kit/Controls.h"

class QScrollBar;

namespace orivreg {

// The summary's key lines, picRiepChiavi. Each line is a tab stop of its own and scrolls into
// sight when reached. With the focus on the list or on one of its lines, Up and Down, Page Up
// and Page Down, Home and End scroll it as its scroll bar would; so does the wheel over any line.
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
