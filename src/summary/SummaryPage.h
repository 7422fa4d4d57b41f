#pragma once

#include "app/WizardPage.h"

#include <QStringList>

namespace orivreg {

class CustomerPage;
class KeyPage;
class RegistrationTypePage;

// Step "Riepilogo": everything that will be registered, read-only.
class SummaryPage final : public WizardPage {
    Q_OBJECT
public:
    SummaryPage(const PageContext& context, const KeyPage& keys, const CustomerPage& customer,
                const RegistrationTypePage& registrationType);

    void Build() override;
    void Enter() override;

    // Fills the page afresh from the current data.
    void FillSummary();
    // The captions of the key lines, one per selected key, in list order.
    QStringList KeyLines() const;

private:
    const KeyPage& m_keys;
    const CustomerPage& m_customer;
    const RegistrationTypePage& m_registrationType;
};

}  // namespace orivreg
