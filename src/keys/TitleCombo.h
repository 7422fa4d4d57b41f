#pragma once

#include <QComboBox>

namespace orivreg {

// cmbOpere, the list of titles: a combo box of its own kind, so that assistive tools get the
// interface that lets them choose a title (see app/Accessibility.cpp).
class TitleCombo final : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
};

}  // namespace orivreg
