#pragma once

#include "kit/WizardPage.h"
#include "texts/TextPanel.h"

namespace orivreg {

// Step "Inizio registrazione": the publisher's presentation text, read from Registrazione.txt
// beside the program.
class PresentationPage final : public WizardPage {
    Q_OBJECT
public:
    explicit PresentationPage(const PageContext& context);

    void Build() override;
    void ForwardFocus() override;

private:
    TextPanel m_panel;  // picTxtPres with txtPres
    bool m_textRead = false;
};

}  // namespace orivreg
