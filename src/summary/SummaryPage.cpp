#include "summary/SummaryPage.h"

namespace orivreg {

SummaryPage::SummaryPage(const PageContext& context, const KeyPage& keys,
                         const CustomerPage& customer,
                         const RegistrationTypePage& registrationType)
    : WizardPage(context), m_keys(keys), m_customer(customer), m_registrationType(registrationType)
{
}

void SummaryPage::Build() {}
void SummaryPage::Enter() { FillSummary(); }
void SummaryPage::FillSummary() {}
QStringList SummaryPage::KeyLines() const { return {}; }

}  // namespace orivreg
