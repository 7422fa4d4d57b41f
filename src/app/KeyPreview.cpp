#include "app/KeyPreview.h"

#include "kit/Controls.h"
#include "kit/FullTextLabel.h"

#include <QApplication>
#include <QKeyEvent>

namespace orivreg {

namespace {

// Enter or Space on the button bar: the button that leads on, if it is there.
KeyAction PressOnButtonBar(const KeyContext& context) {
    if (context.onLastStep) {
        return context.completeShown ? KeyAction::Complete : KeyAction::Swallow;
    }
    return context.nextShown ? KeyAction::Next : KeyAction::Swallow;
}

}  // namespace

KeyAction ActionForKey(int key, const KeyContext& context, Qt::KeyboardModifiers modifiers) {
    // The navigation buttons' letters, with Alt alone; AltGr, which types, is not Alt alone.
    if ((modifiers & ~Qt::KeypadModifier) == Qt::AltModifier) {
        for (const AltKey& altKey : kAltKeys) {
            if (key == altKey.key) {
                return altKey.action;
            }
        }
    }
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
            if (context.onLastStep && context.completeShown) {
                return KeyAction::Complete;
            }
            return context.focusOnButtonBar ? PressOnButtonBar(context) : KeyAction::PassOn;
        case Qt::Key_Space:
            return context.focusOnButtonBar ? PressOnButtonBar(context) : KeyAction::PassOn;
        default:
            return KeyAction::PassOn;
    }
}

bool IsImageOrPictureBox(const QWidget* control) {
    // A line of text that takes the focus only to be read has no use for the arrows either.
    return qobject_cast<const PictureBox*>(control) || qobject_cast<const ImageBox*>(control) ||
           qobject_cast<const ImageButton*>(control) || qobject_cast<const FullTextLabel*>(control);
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
    const auto* key = static_cast<QKeyEvent*>(event);
    const KeyAction action = ActionForKey(key->key(), m_context(), key->modifiers());
    if (action == KeyAction::PassOn) {
        return false;
    }
    if (action != KeyAction::Swallow) {
        m_act(action);
    }
    return true;
}

}  // namespace orivreg
