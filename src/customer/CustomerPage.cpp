#include "customer/CustomerPage.h"

namespace orivreg {

CustomerPage::CustomerPage(const PageContext& context) : WizardPage(context) {}

void CustomerPage::Build() {}
bool CustomerPage::CanLeave() { return true; }
void CustomerPage::ForwardFocus() {}
CustomerData CustomerPage::Data() const { return {}; }

}  // namespace orivreg
