#pragma once

#include "kit/Controls.h"
#include "rules/StepTable.h"

#include <array>

class QLabel;

namespace orivreg {

// picStep: the column at the window's left that names the steps, with a picture beside each
// that tells whether the step is done. The last step has no row of its own: on it, every
// visible step shows as done.
class StepBar final : public PictureBox {
    Q_OBJECT
public:
    StepBar(const StepTable& steps, QWidget* parent);

    // Places the rows over the height the window gave the bar.
    void LayOut();
    // Marks the steps before `current` done and names `current` in white.
    void ShowStep(Step current);

private:
    const StepTable& m_steps;
    std::array<QLabel*, kStepCount> m_labels{};  // lblStep
    std::array<ImageBox*, kStepCount> m_todo{};  // picStepNo
    std::array<ImageBox*, kStepCount> m_done{};  // picStepSi
};

}  // namespace orivreg
