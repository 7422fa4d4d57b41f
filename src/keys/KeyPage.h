#pragma once

#include "kit/WizardPage.h"

#include <QSet>
#include <QString>

#include <vector>

class QComboBox;
class QLabel;
class QScrollBar;

namespace orivreg {

class ImageButton;
class KeyListArea;
class KeyNumberBox;
class KeyRow;
struct ListGeometry;

// What a key row shows, as other steps read it.
struct KeyRowData {
    bool selected = false;
    QString entryTag;  // key identifier, "-", product code; empty on the empty row
    QString number;    // caption of the number column
    QString title;     // caption of the title column
};

// The key identifier (characters 1 to 9) and the product code (from character 11) of a tag.
QString KeyIdentifierOf(const QString& entryTag);
QString ProductCodeOf(const QString& entryTag);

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

    // Rows 0 to Count-1 as they stand, in list order.
    std::vector<KeyRowData> Rows() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    KeyRow* CreateRow(int index);
    void DestroyLastRow();
    void FillTitleCombo();
    void LayoutInsertionStrip();
    void LayoutHeadings();
    void LayoutKeyRows();
    ListGeometry Geometry() const;

    void AddChosenKey();
    void NumberEntered();
    void ToggleSelection(int row);
    void DeleteRow(int row);
    void RowKeyPressed(int row, int key);
    void RowFocusEntered(int row);
    void RowFocusLeft(int row);
    void ListAreaFocusEntered();
    void PlaceRows();
    void FocusRow(int row);
    // Shows the row as selected or not, and keeps the count of selected rows.
    void SelectRow(KeyRow& row, bool selected);

    PictureBox* m_headingStrip = nullptr;  // picTitoliChiavi
    QLabel* m_numberHeading = nullptr;     // lblTitoloNumero
    QLabel* m_titleHeading = nullptr;      // lblTitoloOpere
    PictureBox* m_insertStrip = nullptr;   // picInsertChiave
    ImageButton* m_addButton = nullptr;    // imgAggiungiChiave
    KeyNumberBox* m_numberBox = nullptr;   // txtNumeroChiave
    QComboBox* m_titleCombo = nullptr;     // cmbOpere
    KeyListArea* m_listArea = nullptr;     // picChiavi
    QScrollBar* m_scrollBar = nullptr;     // vscChiavi
    // picChiave(i) with their parts, owned by the list area; row 0 always exists.
    std::vector<KeyRow*> m_rows;

    // Rows from m_rowsFitted on may not have the list area's width yet; those before it have
    // m_fittedRowWidth.
    size_t m_rowsFitted = 0;
    int m_fittedRowWidth = -1;
    // Kept with every change of an entry or a selection, so that adding a key reads no other
    // row: the entry tags the list holds, and how many of its rows are selected.
    QSet<QString> m_entryTags;
    int m_selectedCount = 0;
    bool m_askingToDelete = false;
    // A row removed from inside its own handlers is destroyed once they have returned.
    bool m_deletingFromRow = false;
};

}  // namespace orivreg
