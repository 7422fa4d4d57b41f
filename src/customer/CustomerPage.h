#pragma once

#include "app/WizardPage.h"
#include "customer/CustomerData.h"

namespace orivreg {

// Step "Inserimento anagrafica": the customer's company data in eleven text boxes, which are
// the registration data themselves.
class CustomerPage final : public WizardPage {
    Q_OBJECT
public:
    explicit CustomerPage(const PageContext& context);

    void Build() override;
    bool CanLeave() override;
    void ForwardFocus() override;

    // The texts of the eleven boxes as they stand now.
    CustomerData Data() const;
};

}  // namespace orivreg
