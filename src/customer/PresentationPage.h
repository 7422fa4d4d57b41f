#pragma once

#include "app/WizardPage.h"

class QPlainTextEdit;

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
    PictureBox* m_textFrame;  // picTxtPres
    QPlainTextEdit* m_text;   // txtPres
};

}  // namespace orivreg
