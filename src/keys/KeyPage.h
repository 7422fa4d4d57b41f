#pragma once

#include "kit/WizardPage.h"

#include "rules/KeyEntry.h"
#include "rules/KeyList.h"

#include <QString>

#include <vector>

class QComboBox;
class QLabel;

namespace orivreg {

class ImageButton;
class KeyNumberBox;
class KeyRowList;

// Step "Selezione chiavi": the list of CD-ROM keys to register.
class KeyPage final : public WizardPage {
    Q_OBJECT
public:
    explicit KeyPage(const PageContext& context);

    void Build() override;
    bool CanLeave() override;
    void ForwardFocus() override;
    bool IsComplete() const override;

    bool AddKey(const QString& keyText, const QString& productCode);
    bool RemoveKey(int index);
    int CountSelectedKeys() const;
    int CountKeys() const;

    // The entries in list order.
    const std::vector<KeyEntry>& Entries() const { return m_list.Entries(); }
    // The selected entries in list order: the keys that are registered.
    std::vector<KeyEntry> SelectedEntries() const { return m_list.SelectedEntries(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void FillTitleCombo();
    void LayoutInsertionStrip();
    void LayoutHeadings();

    // The code of the title chosen in the combo; empty while none is chosen.
    QString ChosenCode() const;
    void AddChosenKey();
    void NumberEntered();
    // Asks about a key number left in the box on leaving the step; false when it is to stay.
    bool OfferUnaddedKey();
    void ToggleSelection(int index);
    void DeleteKey(int index);

    KeyList m_list;
    PictureBox* m_headingStrip = nullptr;  // picTitoliChiavi
    QLabel* m_numberHeading = nullptr;     // lblTitoloNumero
    QLabel* m_titleHeading = nullptr;      // lblTitoloOpere
    PictureBox* m_insertStrip = nullptr;   // picInsertChiave
    ImageButton* m_addButton = nullptr;    // imgAggiungiChiave
    KeyNumberBox* m_numberBox = nullptr;   // txtNumeroChiave
    QComboBox* m_titleCombo = nullptr;     // cmbOpere
    KeyRowList* m_rows = nullptr;          // picChiavi with its rows, vscChiavi
    bool m_askingToDelete = false;
};

}  // namespace orivreg
