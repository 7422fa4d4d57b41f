#include "platform/FreshInput.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace orivreg {
namespace {

// How long input may wait in a queue before it reaches the box.
constexpr quint64 kEarlierWindowMs = 60'000;

bool IsKeyEvent(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease ||
           type == QEvent::ShortcutOverride;
}

bool IsMouseButtonEvent(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick;
}

}  // namespace

InputTimeline::InputTimeline(QObject* parent) : QObject(parent) {}

bool InputTimeline::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (event->spontaneous() && (IsKeyEvent(type) || IsMouseButtonEvent(type))) {
        if (const quint64 stamp = static_cast<QInputEvent*>(event)->timestamp(); stamp != 0) {
            m_latest = stamp;
        }
    }
    return QObject::eventFilter(watched, event);
}

FreshInputFilter::FreshInputFilter(QWidget& box, quint64 before, QObject* parent)
    : QObject(parent), m_box(&box), m_before(before) {}

bool FreshInputFilter::IsForBox(QObject* watched) const {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    return m_box && widget && widget->window() == m_box;
}

bool FreshInputFilter::Stale(const QInputEvent& event) const {
    // A stamp of 0 says nothing about when the event happened. X server time is 32-bit
    // milliseconds and wraps after some 49 days: only a stamp shortly before counts as earlier,
    // so that a box shown just after the wrap can still be answered.
    const quint64 stamp = event.timestamp();
    return stamp != 0 && stamp <= m_before && m_before - stamp <= kEarlierWindowMs;
}

bool FreshInputFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool key = IsKeyEvent(type);
    if ((!key && !IsMouseButtonEvent(type)) || !IsForBox(watched)) {
        return QObject::eventFilter(watched, event);
    }
    auto* input = static_cast<QInputEvent*>(event);
    bool drop = Stale(*input);
    if (key) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int code = keyEvent->key();
        // Without detectable auto-repeat, X repeats a held key as a release and a press that
        // bear the same time stamp; Qt does not always mark them as repeats.
        const bool repeatPair = input->timestamp() != 0 && type != QEvent::KeyRelease &&
                                m_unseenReleases.value(code) == input->timestamp();
        drop = drop || keyEvent->isAutoRepeat() || repeatPair;
        if (!drop && type == QEvent::KeyPress) {
            m_keysPressed.insert(code);
        }
        if (type == QEvent::KeyRelease && !m_keysPressed.contains(code)) {
            m_unseenReleases.insert(code, input->timestamp());
            drop = true;
        }
        if (drop && type == QEvent::ShortcutOverride) {
            // Taken by the box, so no shortcut fires; the key press that follows is dropped.
            event->accept();
        }
    } else {
        const int button = static_cast<QMouseEvent*>(event)->button();
        if (!drop && type != QEvent::MouseButtonRelease) {
            m_buttonsPressed |= button;
        }
        if (type == QEvent::MouseButtonRelease && !(m_buttonsPressed & button)) {
            drop = true;
        }
    }
    return drop;
}

}  // namespace orivreg
