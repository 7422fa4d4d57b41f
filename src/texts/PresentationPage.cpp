#include "texts/PresentationPage.h"

#include "kit/Controls.h"
#include "texts/TextFile.h"

#include <QPlainTextEdit>

namespace orivreg {

PresentationPage::PresentationPage(const PageContext& context)
    : WizardPage(context),
      m_panel(
          CreateTextPanel(Container(), QStringLiteral("picTxtPres"), QStringLiteral("txtPres"))) {}

void PresentationPage::Build() {
    PlaceTextPanel(m_panel, QRectF(0, 0, Container().width(), Container().height()));
    // The file is read once: a layout repeated for a new window frame does not read it again.
    if (!m_textRead) {
        m_textRead = true;
        ShowText(m_panel, ReadTextFile(ProgramFilePath(services().programDirectory,
                                                       QStringLiteral("Registrazione.txt"))));
    }
}

void PresentationPage::ForwardFocus() {
    m_panel.text->setFocus(Qt::OtherFocusReason);
}

}  // namespace orivreg
