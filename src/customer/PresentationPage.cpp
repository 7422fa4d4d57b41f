/*
 * Constructs the presentation step with its frame and text pointers null; Build and ForwardFocus
 * do nothing.
 */
#include "customer/PresentationPage.h"

namespace orivreg {

PresentationPage::PresentationPage(const PageContext& context)
    : WizardPage(context), m_textFrame(nullptr), m_text(nullptr)
{
}

void PresentationPage::Build() {}

void PresentationPage::ForwardFocus() {}

}  // namespace orivreg
