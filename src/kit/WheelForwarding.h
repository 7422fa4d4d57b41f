#pragma once

#include <QObject>

class QScrollBar;
class QWidget;

namespace orivreg {

// The mouse wheel over a list area, or over any row or line inside it, scrolls the list as the
// wheel over its scroll bar does: by the scroll bar's own steps, whole rows, in step with it.
// Lives as long as the area.
class WheelForwarding final : public QObject {
    Q_OBJECT
public:
    WheelForwarding(QWidget& area, QScrollBar& scrollBar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_area;
    QScrollBar& m_scrollBar;
};

}  // namespace orivreg
