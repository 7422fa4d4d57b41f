/*
 * Constructs the consent step with its frame, text and both radio buttons null; CanLeave returns
 * true, ConsentGiven returns false, and the other overrides do nothing.
 */
#include "customer/PrivacyPage.h"

namespace orivreg {

PrivacyPage::PrivacyPage(const PageContext& context)
    : WizardPage(context), m_textFrame(nullptr), m_text(nullptr), m_yes(nullptr), m_no(nullptr)
{
}

void PrivacyPage::Build() {}
void PrivacyPage::Enter() {}
bool PrivacyPage::CanLeave() { return true; }
void PrivacyPage::ForwardFocus() {}
bool PrivacyPage::ConsentGiven() const { return false; }

}  // namespace orivreg
