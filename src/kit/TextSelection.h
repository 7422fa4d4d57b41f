#pragma once

class QLineEdit;

namespace orivreg {

// Selects the whole text of the box.
void SelectAllText(QLineEdit& box);

}  // namespace orivreg
