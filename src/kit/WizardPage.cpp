#include "kit/WizardPage.h"

#include "kit/Controls.h"
#include "kit/Messages.h"

namespace orivreg {

WizardPage::WizardPage(const PageContext& context)
    : QObject(&context.container), m_context(context) {}

Answer WizardPage::Tell(const QString& prompt, MessageStyle style) const {
    return ShowMessage(m_context.services.messages, prompt, style);
}

}  // namespace orivreg
