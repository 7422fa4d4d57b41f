#include "keys/KeyNumberBox.h"

#include "kit/InputHint.h"
#include "kit/TextSelection.h"
#include "rules/InputRules.h"
#include "rules/KeyRules.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>

namespace orivreg {
namespace {

// Whether a key press types characters, as opposed to editing keys and shortcuts. Shortcuts
// carry Ctrl or Meta (Ctrl+Alt is AltGr on some systems, which types); editing keys carry no
// text or a control character.
bool TypesCharacters(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool altGr = modifiers.testFlags(Qt::ControlModifier | Qt::AltModifier);
    if ((modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && !altGr) {
        return false;
    }
    const QString text = event.text();
    return !text.isEmpty() && std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control;
    });
}

}  // namespace

KeyNumberBox::KeyNumberBox(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("txtNumeroChiave"));
    setMaxLength(kKeyNumberLength);
}

void KeyNumberBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        Q_EMIT EnterPressed();
        return;
    }
    if (!TypesCharacters(*event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QString accepted;
    for (QChar typed : event->text()) {
        const QChar kept = FilterNumericKey(typed, {});
        if (!kept.isNull()) {
            accepted += kept;
        }
    }
    // A key is never dropped without a word.
    if (accepted.size() < event->text().size()) {
        InputHint::Show(*this, QStringLiteral("Solo cifre."));
    } else if (text().size() >= maxLength() && !hasSelectedText()) {
        InputHint::Show(*this, QStringLiteral("Il numero della chiave è di sei cifre."));
    }
    if (accepted.isEmpty()) {
        event->accept();
        return;
    }
    if (accepted == event->text()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent filtered(event->type(), event->key(), event->modifiers(), accepted,
                       event->isAutoRepeat(), static_cast<ushort>(event->count()));
    QLineEdit::keyPressEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
}

void KeyNumberBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    SelectAllText(*this);
}

void KeyNumberBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Switching to another window or opening a menu does not leave the box.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        return;
    }
    const QString padded = PadKeyNumber(text());
    if (padded != text()) {
        setText(padded);
    }
}

}  // namespace orivreg
