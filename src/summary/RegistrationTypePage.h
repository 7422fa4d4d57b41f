#pragma once

#include "kit/WizardPage.h"
#include "rules/RegistrationData.h"

class QLabel;
class QRadioButton;

namespace orivreg {

// Step "Tipo di registrazione": on line or by fax, each offered only when it can work.
class RegistrationTypePage final : public WizardPage {
    Q_OBJECT
public:
    RegistrationTypePage(const PageContext& context, RegistrationSource data);

    void Build() override;
    void Enter() override;
    bool CanLeave() override;
    void ForwardFocus() override;
    bool IsComplete() const override { return OnLineChosen() || FaxChosen(); }

    bool OnLineChosen() const;
    bool FaxChosen() const;
    RegistrationKind Kind() const;
    // The caption of the chosen option, empty when none is chosen.
    QString ChosenCaption() const;
    // True when the page, last shown without a printer, said the fax card goes into a file.
    bool SavesCardToFile() const { return m_savesCardToFile; }

private:
    QLabel* CreateLabel(const QString& name);
    QRadioButton* CreateOption(const QString& name);

    RegistrationSource m_data;
    QLabel* m_heading = nullptr;          // lblSpiegazioneTipoInvio
    QRadioButton* m_fax = nullptr;        // optStampa
    QLabel* m_faxNote = nullptr;          // lblNoteViaFax
    QRadioButton* m_onLine = nullptr;     // optOnLine
    QLabel* m_onLineNote = nullptr;       // lblNoteOnLine
    QLabel* m_faxCondition = nullptr;     // lblCondizioniViaFax
    QLabel* m_onLineCondition = nullptr;  // lblCondizioniOnLine
    QString m_printNote;                  // the fax note's caption where a printer is installed
    bool m_savesCardToFile = false;
};

}  // namespace orivreg
