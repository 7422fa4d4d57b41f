#pragma once

#include "kit/WizardPage.h"
#include "rules/RegistrationData.h"

#include <QStringList>

#include <array>
#include <vector>

class QLabel;
class QScrollBar;

namespace orivreg {

class FullTextLabel;
class SummaryKeyList;

// Step "Riepilogo": everything that will be registered, read-only.
class SummaryPage final : public WizardPage {
    Q_OBJECT
public:
    SummaryPage(const PageContext& context, RegistrationSource data);

    void Build() override;
    void Enter() override;
    // The first line takes the focus, never the page itself.
    void ForwardFocus() override;

    // Fills the page afresh from the current data.
    void FillSummary();
    // The captions of the key lines, one per selected key, in list order.
    QStringList KeyLines() const;

private:
    static QLabel* CreateLabel(const QString& name, QWidget& parent);
    static FullTextLabel* CreateLineLabel(const QString& name, QWidget& parent);
    FullTextLabel* AppendKeyLine();
    // Every line from the top: customer lines, key lines, the type line.
    std::vector<FullTextLabel*> Lines() const;
    void OrderTabStops();
    void ShowKeyLine(const FullTextLabel& line);
    void RemoveExtraKeyLines();
    void ScrollKeyLines(int firstShown);
    QString RegistrationTypeStepName() const;

    RegistrationSource m_data;

    QLabel* m_customerHeading = nullptr;              // lblDatiAnagrafici
    std::array<FullTextLabel*, 4> m_customerLines{};  // lblRiepRiga1 to lblRiepRiga4
    QLabel* m_keysHeading = nullptr;                  // lblListaOpere
    SummaryKeyList* m_keyList = nullptr;              // picRiepChiavi
    std::vector<FullTextLabel*> m_keyLines;           // lblRiepChiavi, element 0 always there
    QScrollBar* m_scrollBar = nullptr;                // vscRiepChiavi
    FullTextLabel* m_typeBand = nullptr;              // lblTipoInvio
};

}  // namespace orivreg
