#include "customer/CustomerField.h"
#include "kit/TextSelection.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QValidator>

namespace orivreg {
namespace {

// Holds a line edit to one line when text with line breaks is pasted into it, every line kept.
class SingleLineValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& cursor) const override {
        JoinLines(input, cursor);
        RemoveControlCharacters(input, cursor);
        return Acceptable;
    }
};

// The focus moved because another window or a popup menu came up, or went away: the user
// neither entered nor left the field.
bool IsWindowOrPopupSwitch(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

bool IsEditingKey(int key) {
    return key == Qt::Key_Backspace || key == Qt::Key_Delete;
}

// The character code a key press types, as the platform's key-press event would give it:
// Ctrl with a letter gives the control code (Ctrl+V is 22). Empty for keys that type nothing.
QString TypedText(const QKeyEvent& event) {
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool control = (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier);
    if (control && key >= Qt::Key_A && key <= Qt::Key_Z) {
        return QString(QChar(static_cast<char16_t>(key - Qt::Key_A + 1)));
    }
    return event.text();
}

}  // namespace

CustomerField::CustomerField(const QString& name, const InputRule& rule, QWidget* parent)
    : QLineEdit(parent), m_rule(rule) {
    setObjectName(name);
    setMaxLength(rule.maxLength);
    setValidator(new SingleLineValidator(this));
    // Text dropped in would bypass the check made when the field is left.
    setAcceptDrops(false);
}

QString CustomerField::FilterTypedText(const QString& typed) const {
    QString kept;
    for (const QChar c : typed) {
        const QChar filtered = FilterTypedKey(c, m_rule);
        if (!filtered.isNull()) {
            kept += filtered;
        }
    }
    return kept;
}

void CustomerField::keyPressEvent(QKeyEvent* event) {
    const QString typed = TypedText(*event);
    if (typed.isEmpty() || IsEditingKey(event->key())) {
        PassOn(event);
        return;
    }
    const QString kept = FilterTypedText(typed);
    if (kept.isEmpty()) {
        event->accept();
        return;
    }
    if (kept == typed) {
        PassOn(event);
        return;
    }
    QKeyEvent changed(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                      event->nativeVirtualKey(), event->nativeModifiers(), kept,
                      event->isAutoRepeat(), static_cast<quint16>(event->count()));
    QLineEdit::keyPressEvent(&changed);
    event->setAccepted(changed.isAccepted());
}

void CustomerField::PassOn(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        PasteClipboard();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CustomerField::PasteClipboard() {
    // Qt would cut a text longer than the room left at the maximum length blindly, through
    // the middle of a character if need be.
    const QString line = SingleLineText(QGuiApplication::clipboard()->text());
    const qsizetype room = maxLength() - (text().size() - selectedText().size());
    const QString fitting = FittingStart(line, room);
    insert(fitting);
    if (fitting.size() < line.size()) {
        Q_EMIT PasteCut(this);
    }
}

void CustomerField::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // Qt's own paste action, known by the words Qt gives it in the user's language.
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(pasteText)) {
            action->disconnect(this);
            connect(action, &QAction::triggered, this, [this] { PasteClipboard(); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CustomerField::inputMethodEvent(QInputMethodEvent* event) {
    // Text composed through an input method is typed text too.
    if (!event->commitString().isEmpty()) {
        event->setCommitString(FilterTypedText(event->commitString()), event->replacementStart(),
                               event->replacementLength());
    }
    QLineEdit::inputMethodEvent(event);
}

void CustomerField::focusInEvent(QFocusEvent* event) {
    const bool hadSelection = hasSelectedText();
    QLineEdit::focusInEvent(event);
    // The caret stays where it was, so that a paste chosen from the context menu goes there.
    if (IsWindowOrPopupSwitch(event->reason())) {
        return;
    }
    if (m_rule.selectAllOnFocus) {
        SelectAllText(*this);
    } else if (!hadSelection && hasSelectedText()) {
        // Qt selects the text of a box entered with Tab; these fields select nothing.
        deselect();
    }
}

void CustomerField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (IsWindowOrPopupSwitch(event->reason())) {
        return;
    }
    // Leaving the step hides the page first: going back is never checked.
    if (!isVisible()) {
        return;
    }
    const QWidget* next = QApplication::focusWidget();
    if (!next || next->window() != window()) {
        return;
    }
    Q_EMIT Left(this);
}

}  // namespace orivreg
