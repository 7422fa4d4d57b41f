#pragma once

#include "customer/CustomerFields.h"
#include "kit/WizardPage.h"
#include "rules/CustomerData.h"

#include <vector>

class QLabel;

namespace orivreg {

class FormatGuard;
class PlacementSheet;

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

    // Whether every mandatory field is filled; on the first that is not, tells the user when
    // asked and puts the focus in it.
    bool CheckMandatoryFields(bool tellUser);

private:
    // The eleven boxes in the order the Tab key visits them.
    std::vector<CustomerField*> FieldsInTabOrder() const;
    double MeasureLabelColumn(PlacementSheet& sheet);
    // Tells the user that a paste did not fit whole in the field.
    void TellPasteCut(CustomerField* field);

    CustomerFields m_fields;
    QLabel* m_mandatoryNote = nullptr;  // lblCampiObbligatori
    FormatGuard* m_formatGuard = nullptr;
};

}  // namespace orivreg
