/*
 * Watches wheel events on the list area and re-sends each one to the scroll bar, which then
 * scrolls by its own steps. The area is its QObject parent, so it is deleted with the area.
 */
#include "kit/WheelForwarding.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace orivreg {

WheelForwarding::WheelForwarding(QWidget& area, QScrollBar& scrollBar)
    : QObject(&area), m_area(area), m_scrollBar(scrollBar) {
    area.installEventFilter(this);
}

bool WheelForwarding::eventFilter(QObject* watched, QEvent* event) {
    // A wheel turned over a row reaches the area once the row has ignored it.
    if (watched != &m_area || event->type() != QEvent::Wheel || !m_scrollBar.isVisible()) {
        return QObject::eventFilter(watched, event);
    }
    auto* wheel = static_cast<QWheelEvent*>(event);
    // Only the local position is remapped into the scroll bar's coordinates; the global position,
    // deltas and phase are kept.
    const QPointF position = m_scrollBar.mapFromGlobal(wheel->globalPosition());
    QWheelEvent forwarded(position, wheel->globalPosition(), wheel->pixelDelta(),
                          wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(),
                          wheel->inverted(), Qt::MouseEventNotSynthesized, wheel->pointingDevice());
    QCoreApplication::sendEvent(&m_scrollBar, &forwarded);
    // Consumed, so the area does not also act on the wheel.
    return true;
}

}  // namespace orivreg
