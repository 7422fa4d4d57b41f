/*
 * A focusable panel that, when Tab or Shift+Tab is pressed on a control inside it, jumps to the
 * nearest tab stop outside it instead of cycling among its own children.
 */
#include "keys/KeyListArea.h"

#include <QApplication>

namespace orivreg {
namespace {

bool IsTabStop(const QWidget& control, const QWidget& window) {
    // A tab stop takes Tab focus, has no focus proxy, is enabled, and belongs to the same window
    // and is visible within it.
    return (control.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !control.focusProxy() &&
           control.isEnabled() && control.window() == &window && control.isVisibleTo(&window);
}

}  // namespace

KeyListArea::KeyListArea(QWidget* parent) : PictureBox(QStringLiteral("picChiavi"), parent) {
    setFocusPolicy(Qt::StrongFocus);
}

bool KeyListArea::focusNextPrevChild(bool next) {
    const QWidget* focused = QApplication::focusWidget();
    // The jump applies only when a child has the focus; with the focus on the panel itself, Qt's
    // default handling runs.
    if (focused && focused != this && isAncestorOf(focused)) {
        if (QWidget* target = NextTabStopOutside(next)) {
            target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return PictureBox::focusNextPrevChild(next);
}

QWidget* KeyListArea::NextTabStopOutside(bool next) {
    const QWidget& top = *window();
    QWidget* candidate = this;
    while (true) {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        // A full round of the chain without a stop outside gives null, and the default handling
        // runs instead.
        if (!candidate || candidate == this) {
            return nullptr;
        }
        if (!isAncestorOf(candidate) && IsTabStop(*candidate, top)) {
            return candidate;
        }
    }
}

}  // namespace orivreg
