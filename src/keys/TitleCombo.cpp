#include "keys/TitleCombo.h"

#include <QAccessible>

namespace orivreg {

TitleCombo::TitleCombo(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, &TitleCombo::TellTitleChanged);
}

void TitleCombo::TellTitleChanged() {
    const QString title = currentText();
    if (title == m_toldTitle) {
        return;
    }
    m_toldTitle = title;
    // Told as text that comes in, and not as text replaced: Orca would say of the title that
    // goes "selection deleted", and then no more.
    if (QAccessible::isActive() && !title.isEmpty()) {
        QAccessibleTextInsertEvent event(this, 0, title);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace orivreg
