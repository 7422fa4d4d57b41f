#include "kit/WizardPage.h"

#include "kit/Controls.h"
#include "kit/Messages.h"

namespace orivreg {

WizardPage::WizardPage(const PageContext& context)
    : QObject(&context.container), m_context(context) {}

int WizardPage::Tell(const QString& prompt, int styleCode) const {
    return ShowMessage(m_context.services.messages, prompt, styleCode);
}

}  // namespace orivreg
