/*
 * Keeps one row widget per entry of the key list inside a scrollable area and moves the keyboard
 * focus among them. Row 0 is made at construction and never destroyed; ShowAdded reuses it or
 * appends a row, and ShowRemoved shifts the shown entries up and destroys only the last row, so
 * each row's index stays fixed. Geometry() (row count, row 0's height, area height) decides where
 * PlaceRows puts each row for the scroll value and whether LayoutKeyRows shows the scroll bar.
 * Clicks and keys on a row become SelectRequested or DeleteRequested, or move the focus. The
 * area's tag holds the last focused index, so focus coming into the area returns to that row.
 */
#include "keys/KeyRowList.h"

#include "keys/KeyListArea.h"
#include "keys/KeyRow.h"
#include "kit/Controls.h"
#include "kit/WheelForwarding.h"
#include "rules/KeyList.h"
#include "rules/KeyRules.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>

namespace orivreg {

KeyRowList::KeyRowList(QWidget& page) : QObject(&page), m_page(page) {
    m_area = new KeyListArea(&page);
    // Row 0 must come first: CreateRow passes m_rows.front() as the design model, and the list is
    // still empty here, so row 0 gets no model.
    m_rows.push_back(CreateRow(0));
    m_rows.front()->hide();

    m_scrollBar = new QScrollBar(Qt::Vertical, &page);
    m_scrollBar->setObjectName(QStringLiteral("vscChiavi"));
    // With the range 0..0 the value stays 0 and every row sits at its unscrolled place until the
    // rows overflow.
    m_scrollBar->setRange(0, 0);
    m_scrollBar->hide();
    m_area->hide();

    connect(m_area, &PictureBox::FocusEntered, this, &KeyRowList::AreaFocusEntered);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &KeyRowList::PlaceRows);
    new WheelForwarding(*m_area, *m_scrollBar);
}

KeyRow* KeyRowList::CreateRow(int index) {
    // Each lambda captures its row's index by value. This holds because rows are never renumbered:
    // only the last row is ever destroyed.
    auto* row = new KeyRow(index, m_area, m_rows.empty() ? nullptr : m_rows.front());
    connect(&row->SelectImage(), &QAbstractButton::clicked, this,
            [this, index] { Q_EMIT SelectRequested(index); });
    connect(&row->DeleteImage(), &QAbstractButton::clicked, this,
            [this, index] { Q_EMIT DeleteRequested(index); });
    connect(row, &KeyRow::KeyPressed, this, [this, index](int key) { RowKeyPressed(index, key); });
    connect(row, &PictureBox::FocusEntered, this, [this, index] { RowFocusEntered(index); });
    connect(row, &PictureBox::FocusLeft, this, [this, index] { RowFocusLeft(index); });
    return row;
}

void KeyRowList::DestroyLastRow() {
    KeyRow* row = m_rows.back();
    row->AnnounceRemoved();
    m_rows.pop_back();
    // Keeps m_rowsFitted within the new row count, so LayoutKeyRows never starts past the end of
    // m_rows.
    m_rowsFitted = std::min(m_rowsFitted, m_rows.size());
    // Deleted at once unless the removal comes from this row's own click or key handler.
    if (!m_removingFromRow) {
        delete row;
        return;
    }
    // Out of the window now, destroyed once the row's handler has returned.
    row->hide();
    row->setParent(nullptr);
    row->deleteLater();
}

void KeyRowList::ArrangeColumns(int pageWidth) {
    for (KeyRow* row : m_rows) {
        if (!row->HoldsEntry()) {
            row->ShowSelected(false);
        }
        row->ArrangeColumns(pageWidth);
    }
    // Every row now has the page's width. If the area is narrower, for example because the scroll
    // bar shows, LayoutKeyRows sees a different width and refits all rows.
    m_fittedRowWidth = pageWidth;
    m_rowsFitted = m_rows.size();
}

void KeyRowList::Place(int pageWidth, int pageHeight, int listHeight) {
    m_area->show();
    m_area->setGeometry(0, pageHeight - listHeight, pageWidth, listHeight);
    // Rows are moved to their scrolled places before LayoutKeyRows fixes the scroll bar and the
    // row widths.
    PlaceRows();
    // Only the width comes from the size hint. LayoutKeyRows sets the height to the area's when
    // the bar shows.
    m_scrollBar->resize(m_scrollBar->sizeHint().width(), m_scrollBar->height());
    LayoutKeyRows();
}

ListGeometry KeyRowList::Geometry() const {
    // Row 0's height stands for every row, so all rows are taken to be the same height.
    return {static_cast<int>(m_rows.size()), m_rows.front()->height(), m_area->height()};
}

void KeyRowList::LayoutKeyRows() {
    const ListGeometry geometry = Geometry();
    const int pageWidth = m_page.width();
    if (geometry.Overflows()) {
        m_scrollBar->setGeometry(pageWidth - m_scrollBar->width(), m_area->y(),
                                 m_scrollBar->width(), m_area->height());
        m_scrollBar->setRange(0, geometry.ScrollMaximum());
        // The scroll values count rows. For example, with 10 rows and a maximum of 6, the page
        // step is 4.
        m_scrollBar->setPageStep(geometry.rowCount - geometry.ScrollMaximum());
        m_scrollBar->show();
        // The area stops at the scroll bar's left edge, so rows are never drawn under the bar.
        m_area->resize(m_scrollBar->x() - m_area->x(), m_area->height());
    } else {
        m_scrollBar->hide();
        // The rows fit again: row 0 goes back to the top.
        m_scrollBar->setRange(0, 0);
        m_area->resize(pageWidth - m_area->x(), m_area->height());
    }
    // The area's background is chosen from the number of rows.
    m_area->SetBackground(ListAreaBackground(geometry.rowCount));

    // Only rows whose width changes are touched: a new row, or all of them when the scroll bar
    // comes or goes.
    const int rowWidth = m_area->width();
    if (rowWidth != m_fittedRowWidth) {
        m_fittedRowWidth = rowWidth;
        m_rowsFitted = 0;
    }
    for (size_t i = m_rowsFitted; i < m_rows.size(); ++i) {
        KeyRow& row = *m_rows[i];
        // A row spans from its x to the area's right edge. For example, an area 400 wide with a
        // row at x 0 gives 400.
        if (row.width() != rowWidth - row.x()) {
            row.FitWidth(rowWidth - row.x());
        }
    }
    m_rowsFitted = m_rows.size();
}

void KeyRowList::PlaceRows() {
    const ListGeometry geometry = Geometry();
    const int scrollValue = m_scrollBar->value();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        KeyRow& row = *m_rows[i];
        // Each row keeps its x; only its top follows the scroll value.
        row.move(row.x(), geometry.RowTop(static_cast<int>(i), scrollValue));
    }
}

void KeyRowList::ShowAdded(int index, const KeyEntry& entry) {
    const auto at = static_cast<size_t>(index);
    // An index equal to the row count appends a row. A smaller index reuses a row, such as row 0
    // when the first entry arrives.
    if (at >= m_rows.size()) {
        m_rows.push_back(CreateRow(index));
    }
    // If the new row overflows the area, the scroll bar appears now. The area's width is then
    // final before the row is fitted to it.
    LayoutKeyRows();

    KeyRow& row = *m_rows[at];
    row.move(0, Geometry().RowTop(index, m_scrollBar->value()));
    row.show();
    row.SelectImage().show();
    row.DeleteImage().show();
    row.NumberLabel().show();
    row.TitleLabel().show();
    row.SetBackground(RowBackground(index));
    // A row that already has the focus keeps its bold look.
    row.SetFocusedLook(row.hasFocus());
    // The row has the area's width already: the delete image stands at its right edge, and the
    // title is fitted there once, as the entry shows.
    row.ShowEntry(entry);

    LayoutKeyRows();
    // The key just added is seen, also where the list has grown past its area.
    m_scrollBar->setValue(Geometry().ScrollValueToShow(index, m_scrollBar->value()));
    row.AnnounceAdded();
}

void KeyRowList::ShowRemoved(int index, const KeyList& list) {
    // The last entry is gone. Row 0 stays, because it always exists, but it is announced, hidden
    // and blanked instead of destroyed.
    if (list.Count() == 0) {
        KeyRow& row = *m_rows.front();
        row.AnnounceRemoved();
        row.hide();
        row.ShowNoEntry();
        LayoutKeyRows();
        return;
    }
    // Each row from index on shows the entry that moved up into its place; the row below
    // still shows it, fitted.
    const size_t last = m_rows.size() - 1;
    for (size_t j = static_cast<size_t>(index); j < last; ++j) {
        // Example: with rows 0–3 and index 1 removed, rows 1 and 2 show list.At(1) and list.At(2),
        // each reusing the fit of the row below that showed that entry. Row 3 is then destroyed.
        m_rows[j]->ShowEntry(list.At(static_cast<int>(j)), m_rows[j + 1]);
    }
    // The focus moves before the last row goes, so that it never falls out of the list.
    FocusRow(std::min(index, static_cast<int>(last) - 1));
    DestroyLastRow();
    LayoutKeyRows();
}

KeyRow* KeyRowList::RowAt(int index) const {
    // Indexes outside the rows, negative ones included, give nullptr, so callers may pass any
    // index.
    if (index < 0 || index >= static_cast<int>(m_rows.size())) {
        return nullptr;
    }
    return m_rows[static_cast<size_t>(index)];
}

void KeyRowList::ShowSelected(int index, bool selected) {
    if (KeyRow* row = RowAt(index)) {
        row->ShowSelected(selected);
    }
}

bool KeyRowList::SelectShown(int index) const {
    const KeyRow* row = RowAt(index);
    return row && IsShown(&row->SelectImage());
}

bool KeyRowList::DeleteShown(int index) const {
    const KeyRow* row = RowAt(index);
    return row && IsShown(&row->DeleteImage());
}

bool KeyRowList::HasFocusIn(int index) const {
    const KeyRow* row = RowAt(index);
    // Also true when the focus is on a widget inside the row.
    return row && (row->hasFocus() || row->isAncestorOf(QApplication::focusWidget()));
}

void KeyRowList::FocusRow(int index) {
    if (KeyRow* row = RowAt(index)) {
        row->setFocus(Qt::OtherFocusReason);
    }
}

void KeyRowList::RowKeyPressed(int index, int key) {
    const int last = static_cast<int>(m_rows.size()) - 1;
    switch (key) {
        case Qt::Key_Down:
            // Down and Up stop at the last row and at row 0; they never wrap.
            if (index < last) {
                FocusRow(index + 1);
            }
            break;
        case Qt::Key_Up:
            if (index >= 1) {
                FocusRow(index - 1);
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // The row only asks; the page decides what selecting or deleting does.
            Q_EMIT SelectRequested(index);
            break;
        case Qt::Key_End:
            FocusRow(last);
            break;
        case Qt::Key_Home:
            FocusRow(0);
            break;
        case Qt::Key_Delete:
        case Qt::Key_Cancel:
            Q_EMIT DeleteRequested(index);
            break;
        default:
            break;
    }
}

void KeyRowList::RowFocusEntered(int index) {
    KeyRow* row = RowAt(index);
    if (!row) {
        return;
    }
    // The index is stored as text on the area, so AreaFocusEntered can return the focus to this
    // row.
    SetTag(m_area, QString::number(index));
    row->SetFocusedLook(true);
    // Brings the focused row into view. The value changes only when the row lies outside the
    // visible rows.
    const int scrollValue = Geometry().ScrollValueToShow(index, m_scrollBar->value());
    if (scrollValue != m_scrollBar->value()) {
        m_scrollBar->setValue(scrollValue);
    }
}

void KeyRowList::RowFocusLeft(int index) {
    if (KeyRow* row = RowAt(index)) {
        row->SetFocusedLook(false);
    }
}

void KeyRowList::AreaFocusEntered() {
    bool ok = false;
    const int tagged = TagOf(m_area).toInt(&ok);
    // A missing or non-numeric tag fails toInt, and the focus goes to row 0.
    const int index = ok ? tagged : 0;
    FocusRow(index);
    if (KeyRow* row = RowAt(index)) {
        row->update();
    }
}

}  // namespace orivreg
