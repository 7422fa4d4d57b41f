#pragma once

#include <QString>

#include <array>
#include <optional>

namespace orivreg {

// The wizard's steps, in the order the user meets them.
enum class Step { Presentation, Keys, Customer, Consent, RegistrationType, Summary };

inline constexpr int kStepCount = 6;
inline constexpr Step kFirstStep = Step::Presentation;
inline constexpr Step kLastStep = Step::Summary;

// Where a step stands, from 0: its row of the step table and of the step bar, and its page
// container.
constexpr int StepIndex(Step step) {
    return static_cast<int>(step);
}

// Whether a value is one of the steps: a value made from a number may be none.
constexpr bool IsStep(Step step) {
    return StepIndex(step) >= 0 && StepIndex(step) < kStepCount;
}

// The step after and the step before, none past either end.
std::optional<Step> StepAfter(Step step);
std::optional<Step> StepBefore(Step step);

struct StepRow {
    Step step;
    QString name;
};

using StepTable = std::array<StepRow, kStepCount>;

// The wizard's steps in order: "Inizio registrazione" to "Riepilogo"; row i is the step whose
// StepIndex is i.
const StepTable& WizardSteps();

// The step's name, as the step bar shows it.
const QString& StepName(Step step);

}  // namespace orivreg
