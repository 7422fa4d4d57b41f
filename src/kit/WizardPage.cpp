/*
 * Base of wizard pages: each page is a child of its container and is destroyed with it, and its
 * message helpers pass through to the window's message service.
 */
#include "kit/WizardPage.h"

#include "kit/Controls.h"
#include "kit/Messages.h"

namespace orivreg {

WizardPage::WizardPage(const PageContext& context)
    : QObject(&context.container), m_context(context) {}

Answer WizardPage::Tell(const QString& prompt, MessageStyle style) const {
    return ShowMessage(m_context.services.messages, prompt, style);
}

Answer WizardPage::TellWithDetail(const QString& prompt, MessageStyle style,
                                  const QString& detail) const {
    return ShowMessageWithDetail(m_context.services.messages, prompt, style, detail);
}

}  // namespace orivreg
