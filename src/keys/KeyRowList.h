#pragma once

#include "rules/KeyEntry.h"

#include <QObject>

#include <vector>

class QScrollBar;
class QWidget;

namespace orivreg {

class KeyList;
class KeyListArea;
class KeyRow;
struct ListGeometry;

// The rows of the key list in their area, picChiavi with vscChiavi: one row per entry, placed
// by the scroll value, and the focus moved among them. The rows show the list's entries; what
// the user asks of a row is reported, and the page decides.
class KeyRowList final : public QObject {
    Q_OBJECT
public:
    // Creates the area, its scroll bar and row 0, hidden until laid out, on the page.
    explicit KeyRowList(QWidget& page);

    KeyListArea& Area() const { return *m_area; }
    QScrollBar& ScrollBar() const { return *m_scrollBar; }
    const KeyRow& FirstRow() const { return *m_rows.front(); }
    // Gives every row the page's columns; the select image goes unselected on an empty row.
    void ArrangeColumns(int pageWidth);
    // Puts the area at the page's bottom edge, listHeight high, and fits the rows to it.
    void Place(int pageWidth, int pageHeight, int listHeight);

    // Shows the entry that the list has just added at index.
    void ShowAdded(int index, const KeyEntry& entry);
    // Shows the list after the entry at index has left it; the focus stays on that index, or
    // goes to the new last row.
    void ShowRemoved(int index, const KeyList& list);
    void ShowSelected(int index, bool selected);

    // The row at index, or none outside the list.
    KeyRow* RowAt(int index) const;
    bool SelectShown(int index) const;
    bool DeleteShown(int index) const;
    void FocusRow(int index);
    // Whether the focus is on row index or one of its controls.
    bool HasFocusIn(int index) const;

    // While set, a row that goes is destroyed only once the event being handled has returned:
    // its own click or key handler may still be on the stack.
    void SetRemovingFromRow(bool fromRow) { m_removingFromRow = fromRow; }

Q_SIGNALS:
    void SelectRequested(int index);
    void DeleteRequested(int index);

private:
    KeyRow* CreateRow(int index);
    void DestroyLastRow();
    void LayoutKeyRows();
    void PlaceRows();
    ListGeometry Geometry() const;
    void RowKeyPressed(int index, int key);
    void RowFocusEntered(int index);
    void RowFocusLeft(int index);
    void AreaFocusEntered();

    QWidget& m_page;
    KeyListArea* m_area = nullptr;      // picChiavi
    QScrollBar* m_scrollBar = nullptr;  // vscChiavi
    // picChiave(i) with their parts, owned by the area; row 0 always exists.
    std::vector<KeyRow*> m_rows;
    // Rows from m_rowsFitted on may not have the area's width yet; those before it have
    // m_fittedRowWidth.
    size_t m_rowsFitted = 0;
    int m_fittedRowWidth = -1;
    bool m_removingFromRow = false;
};

}  // namespace orivreg
