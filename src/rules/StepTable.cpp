/*
 * Holds the one table of step names, built on first use, and moves between steps by index. The
 * rows are listed in the enum's order, so a step's index is also its row.
 */
#include "rules/StepTable.h"

namespace orivreg {

const StepTable& WizardSteps() {
    static const StepTable table{{
        {Step::Presentation, QStringLiteral("Inizio registrazione")},
        {Step::Keys, QStringLiteral("Selezione chiavi")},
        {Step::Customer, QStringLiteral("Inserimento anagrafica")},
        {Step::Consent, QStringLiteral("Consenso dati personali")},
        {Step::RegistrationType, QStringLiteral("Tipo di registrazione")},
        {Step::Summary, QStringLiteral("Riepilogo")},
    }};
    return table;
}

const QString& StepName(Step step) {
    // at throws std::out_of_range for a value that is no step.
    return WizardSteps().at(static_cast<std::size_t>(StepIndex(step))).name;
}

std::optional<Step> StepAfter(Step step) {
    // A value made from an out-of-range number has no neighbour, rather than being stepped from.
    if (!IsStep(step) || step == kLastStep) {
        return std::nullopt;
    }
    return static_cast<Step>(StepIndex(step) + 1);
}

std::optional<Step> StepBefore(Step step) {
    if (!IsStep(step) || step == kFirstStep) {
        return std::nullopt;
    }
    return static_cast<Step>(StepIndex(step) - 1);
}

}  // namespace orivreg
