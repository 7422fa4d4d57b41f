#pragma once

#include <QLineEdit>

namespace orivreg {

// The key-number box txtNumeroChiave: six characters, typed digits only, the whole text
// selected when it gets the focus and padded with zeros to six when it loses it.
class KeyNumberBox final : public QLineEdit {
    Q_OBJECT
public:
    explicit KeyNumberBox(QWidget* parent);

Q_SIGNALS:
    // Enter was pressed in the box.
    void EnterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace orivreg
