#include "platform/FreshInput.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace orivreg {
namespace {

// How long input may wait in a queue before it reaches the box.
constexpr quint64 kEarlierWindowMs = 60'000;

const char* const kTakesAnswers = "orivregTakesAnswers";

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
    : QObject(parent), m_box(&box), m_before(before) {
    box.setProperty(kTakesAnswers, false);
    m_reading.setSingleShot(true);
    m_reading.setInterval(kReadingTimeMs);
    connect(&m_reading, &QTimer::timeout, this, [this] {
        if (m_box) {
            m_box->setProperty(kTakesAnswers, true);
        }
    });
}

bool TakesAnswers(const QWidget& box) {
    return box.property(kTakesAnswers).toBool();
}

void FreshInputFilter::NoteAppearance(QObject* watched, const QEvent& event) {
    if (m_exposed || !m_box) {
        return;
    }
    // The reading time runs from when the box can first be seen, not from when it was asked
    // for: a window manager may take a while to map it. It starts already when the box is
    // shown, so that a window system that reports no exposure leaves no box unanswerable.
    const QWindow* window = m_box->windowHandle();
    const bool shown = watched == m_box && event.type() == QEvent::Show;
    const bool exposed =
        event.type() == QEvent::Expose && window && watched == window && window->isExposed();
    if (shown || exposed) {
        m_exposed = exposed;
        m_box->setProperty(kTakesAnswers, false);
        m_reading.start();
    }
}

bool FreshInputFilter::IsForBox(QObject* watched) const {
    if (!m_box) {
        return false;
    }
    // The window system's input reaches the box's window first: dropped there, a click does
    // not even move the focus to the button it was on.
    if (watched == m_box->windowHandle()) {
        return true;
    }
    const auto* widget = qobject_cast<const QWidget*>(watched);
    return widget && widget->window() == m_box;
}

bool FreshInputFilter::Stale(const QInputEvent& event) const {
    // A stamp of 0 says nothing about when the event happened. X server time is 32-bit
    // milliseconds and wraps after some 49 days: only a stamp shortly before counts as earlier,
    // so that a box shown just after the wrap can still be answered.
    const quint64 stamp = event.timestamp();
    return stamp != 0 && stamp <= m_before && m_before - stamp <= kEarlierWindowMs;
}

bool FreshInputFilter::eventFilter(QObject* watched, QEvent* event) {
    NoteAppearance(watched, *event);
    const QEvent::Type type = event->type();
    const bool key = IsKeyEvent(type);
    if ((!key && !IsMouseButtonEvent(type)) || !IsForBox(watched)) {
        return QObject::eventFilter(watched, event);
    }
    auto* input = static_cast<QInputEvent*>(event);
    bool drop = !TakesAnswers(*m_box) || Stale(*input);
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
