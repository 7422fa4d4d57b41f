#pragma once

#include <QComboBox>

namespace orivreg {

// cmbOpere, the list of titles: a combo box of its own kind, so that assistive tools get the
// interface that lets them choose a title and read the one chosen (see app/Accessibility.cpp).
class TitleCombo final : public QComboBox {
    Q_OBJECT
public:
    explicit TitleCombo(QWidget* parent);

private:
    // Screen readers read the title shown as the box's text, and hear it change: a title
    // chosen with the arrows while the list is closed is otherwise not said.
    void TellTitleChanged();

    QString m_toldTitle;
};

}  // namespace orivreg
