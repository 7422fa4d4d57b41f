#pragma once

#include "kit/WizardPage.h"
#include "texts/TextPanel.h"

class QRadioButton;

namespace orivreg {

// Step "Consenso dati personali": the privacy notice from Privacy.txt and the consent.
class PrivacyPage final : public WizardPage {
    Q_OBJECT
public:
    explicit PrivacyPage(const PageContext& context);

    void Build() override;
    bool CanLeave() override;
    void ForwardFocus() override;
    bool IsComplete() const override { return ConsentGiven(); }

    bool ConsentGiven() const;

private:
    QRadioButton* AddOption(const QString& name);

    TextPanel m_panel;    // picTxtPrivacy with txtPrivacy
    QRadioButton* m_yes;  // optPrivacySi
    QRadioButton* m_no;   // optPrivacyNo
    bool m_textRead = false;
};

}  // namespace orivreg
