#pragma once

#include "rules/InputRules.h"

#include <QLineEdit>

namespace orivreg {

// One text box of the customer data: it filters and upper-cases what the user types or pastes
// (by keyboard, menu, middle button or drop) alike, says at once with a hint what it did not
// take, selects its text on entry when asked, stays on one line whatever is pasted, and reports
// when the user moves the focus from it to another control of the window.
class CustomerField final : public QLineEdit {
    Q_OBJECT
public:
    CustomerField(const QString& name, const InputRule& rule, QWidget* parent);

    const InputRule& Rule() const { return m_rule; }

Q_SIGNALS:
    // The focus went to another control of this window. Not raised when the window merely
    // loses activation or a popup opens, nor while the field's page is being hidden.
    void Left(CustomerField* field);
    // Pasted text did not fit in the room the maximum length leaves: only its beginning was
    // inserted.
    void PasteCut(CustomerField* field);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class Origin { Typed, Pasted };

    void PassOn(QKeyEvent* event);
    // Inserts in place of the selection what the field takes of the text, as much as the
    // maximum length leaves room for, in whole characters; tells what it left out.
    void InsertFiltered(const QString& incoming, Origin origin);
    // Pastes text's lines joined with blanks.
    void Paste(const QString& pasted);
    void PasteClipboard();
    QString TextBeforeInsertion() const;
    void HintLeftOut();
    void HintFull();

    InputRule m_rule;
};

}  // namespace orivreg
