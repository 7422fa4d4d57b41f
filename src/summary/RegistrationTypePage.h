#pragma once

#include "kit/WizardPage.h"

class QLabel;
class QRadioButton;

namespace orivreg {

class CustomerPage;

// Step "Tipo di registrazione": on line or by fax, each offered only when it can work.
class RegistrationTypePage final : public WizardPage {
    Q_OBJECT
public:
    RegistrationTypePage(const PageContext& context, const CustomerPage& customer);

    void Build() override;
    void Enter() override;
    bool CanLeave() override;
    void ForwardFocus() override;
    bool IsComplete() const override { return OnLineChosen() || FaxChosen(); }

    bool OnLineChosen() const;
    bool FaxChosen() const;
    // The caption of the chosen option, empty when none is chosen.
    QString ChosenCaption() const;

private:
    QLabel* CreateLabel(const QString& name);
    QRadioButton* CreateOption(const QString& name);

    const CustomerPage& m_customer;
    QLabel* m_heading = nullptr;          // lblSpiegazioneTipoInvio
    QRadioButton* m_fax = nullptr;        // optStampa
    QLabel* m_faxNote = nullptr;          // lblNoteViaFax
    QRadioButton* m_onLine = nullptr;     // optOnLine
    QLabel* m_onLineNote = nullptr;       // lblNoteOnLine
    QLabel* m_faxCondition = nullptr;     // lblCondizioniViaFax
    QLabel* m_onLineCondition = nullptr;  // lblCondizioniOnLine
};

}  // namespace orivreg
