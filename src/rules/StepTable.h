#pragma once

#include <QString>

#include <array>

namespace orivreg {

struct StepRow {
    QString name;
    // The page container's index, as text.
    QString pageNumber;
};

// The wizard's steps, in the order the user meets them.
enum class Step { Presentation, Keys, Customer, Consent, RegistrationType, Summary };

inline constexpr int kStepCount = 6;
using StepTable = std::array<StepRow, kStepCount>;

// The wizard's steps in order: "Inizio registrazione" to "Riepilogo".
const StepTable& WizardSteps();

}  // namespace orivreg
