#include "customer/CustomerField.h"
#include "kit/InputHint.h"
#include "kit/TextSelection.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QValidator>

namespace orivreg {
namespace {

const QString kAtMostCharacters = QStringLiteral("Massimo %1 caratteri.");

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

// Whether the key press types text, as a line edit would take it: Ctrl and Ctrl+Shift with a
// key are shortcuts (Ctrl+V, Ctrl+A, Ctrl+Shift+Z), and editing keys type no printable
// character (Backspace, Delete, Enter). Only typed text goes through the field's filter.
bool TypesText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) {
        return false;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier ||
        modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        return false;
    }
    const QChar first = text.front();
    return first.isPrint() || first.category() == QChar::Other_Format ||
           first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

}  // namespace

CustomerField::CustomerField(const QString& name, const InputRule& rule, QWidget* parent)
    : QLineEdit(parent), m_rule(rule) {
    setObjectName(name);
    setMaxLength(rule.maxLength);
    setValidator(new SingleLineValidator(this));
}

QString CustomerField::TextBeforeInsertion() const {
    return text().left(hasSelectedText() ? selectionStart() : cursorPosition());
}

void CustomerField::InsertFiltered(const QString& incoming, Origin origin) {
    const FilteredInput filtered = FilterInput(incoming, m_rule, TextBeforeInsertion());
    const qsizetype room = maxLength() - (text().size() - selectedText().size());
    const QString fitting = FittingStart(filtered.text, room);
    if (!fitting.isEmpty()) {
        insert(fitting);
    }
    if (fitting.size() < filtered.text.size()) {
        if (origin == Origin::Pasted) {
            Q_EMIT PasteCut(this);
        } else {
            HintFull();
        }
    } else if (filtered.leftOut) {
        HintLeftOut();
    }
}

void CustomerField::HintLeftOut() {
    if (!m_rule.takesHint.isEmpty()) {
        InputHint::Show(*this, m_rule.takesHint);
    }
}

void CustomerField::HintFull() {
    InputHint::Show(
        *this, m_rule.fullHint.isEmpty() ? kAtMostCharacters.arg(maxLength()) : m_rule.fullHint);
}

void CustomerField::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly() || !TypesText(*event)) {
        PassOn(event);
        return;
    }
    InsertFiltered(event->text(), Origin::Typed);
    event->accept();
}

void CustomerField::PassOn(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        PasteClipboard();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CustomerField::Paste(const QString& pasted) {
    // Qt would cut a text longer than the room left at the maximum length blindly, through
    // the middle of a character if need be, and would take it past the field's filter.
    InsertFiltered(SingleLineText(pasted), Origin::Pasted);
}

void CustomerField::PasteClipboard() {
    Paste(QGuiApplication::clipboard()->text());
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

void CustomerField::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the text last selected anywhere on the desktop (X11).
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        deselect();
        Paste(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CustomerField::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    // A part of the field's own text moved within it has passed the filter already.
    if (event->source() == this || isReadOnly() || !data || !data->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    QDragLeaveEvent leave;
    QLineEdit::dragLeaveEvent(&leave);
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    Paste(data->text());
    // In the field, the user sees what it took, and leaving it checks the value.
    setFocus(Qt::OtherFocusReason);
}

void CustomerField::inputMethodEvent(QInputMethodEvent* event) {
    // Text composed through an input method is typed text too.
    const QString committed = event->commitString();
    if (!committed.isEmpty()) {
        const FilteredInput filtered = FilterInput(committed, m_rule, TextBeforeInsertion());
        const qsizetype room = maxLength() - (text().size() - selectedText().size());
        event->setCommitString(FittingStart(filtered.text, room), event->replacementStart(),
                               event->replacementLength());
        QLineEdit::inputMethodEvent(event);
        if (filtered.text.size() > room) {
            HintFull();
        } else if (filtered.leftOut) {
            HintLeftOut();
        }
        return;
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
