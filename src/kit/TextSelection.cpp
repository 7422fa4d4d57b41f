/*
 * Selects a line edit's whole text, from position 0 over its length.
 */
#include "kit/TextSelection.h"

#include <QLineEdit>

namespace orivreg {

void SelectAllText(QLineEdit& box) {
    box.setSelection(0, static_cast<int>(box.text().size()));
}

}  // namespace orivreg
