#pragma once

#include "app/WizardPage.h"

class QPlainTextEdit;
class QRadioButton;

namespace orivreg {

// Step "Consenso dati personali": the privacy notice from Privacy.txt and the consent.
class PrivacyPage final : public WizardPage {
    Q_OBJECT
public:
    explicit PrivacyPage(const PageContext& context);

    void Build() override;
    void Enter() override;
    bool CanLeave() override;
    void ForwardFocus() override;

    bool ConsentGiven() const;

private:
    PictureBox* m_textFrame;  // picTxtPrivacy
    QPlainTextEdit* m_text;   // txtPrivacy
    QRadioButton* m_yes;      // optPrivacySi
    QRadioButton* m_no;       // optPrivacyNo
};

}  // namespace orivreg
