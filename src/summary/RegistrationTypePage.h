#pragma once

#include "app/WizardPage.h"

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

    bool OnLineChosen() const;
    bool FaxChosen() const;
    // The caption of the chosen option, empty when none is chosen.
    QString ChosenCaption() const;

private:
    const CustomerPage& m_customer;
};

}  // namespace orivreg
