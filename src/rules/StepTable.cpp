#include "rules/StepTable.h"

namespace orivreg {

const StepTable& WizardSteps() {
    static const StepTable table{{
        {QStringLiteral("Inizio registrazione"), QStringLiteral("0")},
        {QStringLiteral("Selezione chiavi"), QStringLiteral("1")},
        {QStringLiteral("Inserimento anagrafica"), QStringLiteral("2")},
        {QStringLiteral("Consenso dati personali"), QStringLiteral("3")},
        {QStringLiteral("Tipo di registrazione"), QStringLiteral("4")},
        {QStringLiteral("Riepilogo"), QStringLiteral("5")},
    }};
    return table;
}

}  // namespace orivreg
