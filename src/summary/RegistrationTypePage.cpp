#include "summary/RegistrationTypePage.h"

namespace orivreg {

RegistrationTypePage::RegistrationTypePage(const PageContext& context,
                                           const CustomerPage& customer)
    : WizardPage(context), m_customer(customer)
{
}

void RegistrationTypePage::Build() {}
void RegistrationTypePage::Enter() {}
bool RegistrationTypePage::CanLeave() { return true; }
void RegistrationTypePage::ForwardFocus() {}
bool RegistrationTypePage::OnLineChosen() const { return false; }
bool RegistrationTypePage::FaxChosen() const { return false; }
QString RegistrationTypePage::ChosenCaption() const { return {}; }

}  // namespace orivreg
