#include "app/KeyPreview.h"

#include "kit/Controls.h"

#include <QApplication>
#include <QKeyEvent>

namespace orivreg {

KeyAction ActionForKey(int key, const KeyContext& context) {
    switch (key) {
        case Qt::Key_Escape:
            return KeyAction::Quit;
        case Qt::Key_Left:
            if (!context.focusOnImageOrPicture) {
                return KeyAction::PassOn;
            }
            return context.backShown ? KeyAction::Back : KeyAction::Swallow;
        case Qt::Key_Right:
            if (!context.focusOnImageOrPicture) {
                return KeyAction::PassOn;
            }
            return context.nextShown ? KeyAction::Next : KeyAction::Swallow;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return context.onLastStep && context.completeShown ? KeyAction::Complete
                                                               : KeyAction::PassOn;
        default:
            return KeyAction::PassOn;
    }
}

bool IsImageOrPictureBox(const QWidget* control) {
    return qobject_cast<const PictureBox*>(control) || qobject_cast<const ImageBox*>(control) ||
           qobject_cast<const ImageButton*>(control);
}

KeyPreview::KeyPreview(QWidget& window, std::function<KeyContext()> context,
                       std::function<void(KeyAction)> act)
    : QObject(&window), m_window(window), m_context(std::move(context)), m_act(std::move(act)) {
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != &m_window) {
        return false;
    }
    // A key travels from the focused control up its parents: act on it only the first time.
    QWidget* focused = QApplication::focusWidget();
    if (target != (focused ? focused : &m_window)) {
        return false;
    }
    const KeyAction action = ActionForKey(static_cast<QKeyEvent*>(event)->key(), m_context());
    if (action == KeyAction::PassOn) {
        return false;
    }
    if (action != KeyAction::Swallow) {
        m_act(action);
    }
    return true;
}

}  // namespace orivreg
