#pragma once

#include "kit/Controls.h"

namespace orivreg {

// The list area picChiavi: the key list's one tab stop. Its rows take the focus only by click
// or from the list, so Tab and Shift+Tab on a row leave the list as they would leave the area
// itself, instead of landing back on the area and being sent to the row again.
class KeyListArea final : public PictureBox {
    Q_OBJECT
public:
    explicit KeyListArea(QWidget* parent);

protected:
    bool focusNextPrevChild(bool next) override;

private:
    QWidget* NextTabStopOutside(bool next);
};

}  // namespace orivreg
