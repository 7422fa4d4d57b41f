#pragma once

#include <QAccessible>
#include <QLabel>
#include <QWidget>

namespace orivreg {

// The hint on show in the window, if any.
inline QLabel* ShownHint(const QWidget& window) {
    auto* hint = window.findChild<QLabel*>(QStringLiteral("lblSuggerimento"));
    return hint && hint->isVisible() ? hint : nullptr;
}

// The text of the hint on show, empty when none shows.
inline QString ShownHintText(const QWidget& window) {
    const QLabel* hint = ShownHint(window);
    return hint ? hint->text() : QString();
}

// What a screen reader is given with the hint on show: a notification and its text; empty when
// no hint shows or the hint is not a notification.
inline QString NotifiedHint(const QWidget& window) {
    QLabel* hint = ShownHint(window);
    QAccessibleInterface* notice = hint ? QAccessible::queryAccessibleInterface(hint) : nullptr;
    if (!notice || notice->role() != QAccessible::Notification) {
        return {};
    }
    return notice->text(QAccessible::Name);
}

}  // namespace orivreg
