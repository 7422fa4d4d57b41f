/*
 * Implements the key list as a vector of KeyRow widgets where a row's index is its entry's
 * position. AddKey and CountKeys read the first row, so the vector is never left empty: a lone row
 * with an empty entry tag stands for an empty list, is filled by the next addition and is blanked
 * instead of destroyed when the last key goes. Removing otherwise shifts entries up with
 * TakeEntryOf and destroys the last row. m_entryTags holds the tags of listed keys to refuse
 * duplicates, and m_selectedCount counts selected rows, changed only in SelectRow and RemoveKey.
 */
#include "keys/KeyPage.h"

#include "keys/KeyListArea.h"
#include "keys/KeyNumberBox.h"
#include "keys/KeyRow.h"
#include "kit/Controls.h"
#include "platform/MessageBox.h"
#include "rules/Catalogue.h"
#include "rules/KeyRules.h"

#include <QApplication>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace orivreg {
namespace {

const QString kSelectionLimit = QStringLiteral("Non è possibile selezionare nessuna altra chiave.");
const QString kDeleteQuestion = QStringLiteral("Confermi l'eliminazione della chiave selezionata?");

QString SelectedPicture() {
    return QString::fromLatin1(picture::kStepDone);
}
QString UnselectedPicture() {
    return QString::fromLatin1(picture::kStepTodo);
}

}  // namespace

KeyRow* KeyPage::CreateRow(int index) {
    // The first row has no model; each later row copies the first row's design.
    auto* row = new KeyRow(index, m_listArea, m_rows.empty() ? nullptr : m_rows.front());
    connect(&row->SelectImage(), &QAbstractButton::clicked, this,
            [this, index] { ToggleSelection(index); });
    connect(&row->DeleteImage(), &QAbstractButton::clicked, this,
            [this, index] { DeleteRow(index); });
    connect(row, &KeyRow::KeyPressed, this, [this, index](int key) { RowKeyPressed(index, key); });
    connect(row, &PictureBox::FocusEntered, this, [this, index] { RowFocusEntered(index); });
    connect(row, &PictureBox::FocusLeft, this, [this, index] { RowFocusLeft(index); });
    return row;
}

void KeyPage::DestroyLastRow() {
    KeyRow* row = m_rows.back();
    row->AnnounceRemoved();
    m_rows.pop_back();
    // The fitted count cannot exceed the rows left: 5 fitted with 4 rows left gives 4.
    m_rowsFitted = std::min(m_rowsFitted, m_rows.size());
    if (!m_deletingFromRow) {
        delete row;
        return;
    }
    // The row's own click or key handler is still on the stack: take the row out of the window
    // now and destroy it once that handler has returned.
    row->hide();
    row->setParent(nullptr);
    row->deleteLater();
}

bool KeyPage::AddKey(const QString& keyText, const QString& productCode) {
    // Text that is not a key number adds nothing.
    const std::optional<QString> keyNumber = KeyNumberFromText(keyText);
    if (!keyNumber) {
        return false;
    }
    // The tag combines the key's identifier and the product code, so the same number under another
    // title is another entry.
    const QString entryTag = EntryTagFor(KeyIdentifierFor(*keyNumber), productCode);

    size_t index = 0;
    // Empty list: the lone row has no tag and is filled at index 0. Otherwise a duplicate tag is
    // refused and a new row is appended at the end.
    if (!m_rows.front()->EntryTag().isEmpty()) {
        if (m_entryTags.contains(entryTag)) {
            return false;
        }
        index = m_rows.size();
    }
    if (index >= m_rows.size()) {
        m_rows.push_back(CreateRow(static_cast<int>(index)));
    }
    LayoutKeyRows();

    KeyRow& row = *m_rows[index];
    // The row's top follows from its index and the current scroll value.
    row.move(0, Geometry().RowTop(static_cast<int>(index), m_scrollBar->value()));
    row.show();

    row.SelectImage().show();
    // Cleared first so the count is right, then selected only while fewer than kMaxSelectedKeys
    // are selected; past that the key is listed unselected.
    SelectRow(row, false);
    if (CountSelectedKeys() < kMaxSelectedKeys) {
        SelectRow(row, true);
    }
    row.DeleteImage().show();
    row.NumberLabel().show();
    row.TitleLabel().show();
    row.SetBackground(RowBackground(static_cast<int>(index)));
    // The look follows the real focus, as the reused empty row may hold it.
    row.SetFocusedLook(row.hasFocus());
    row.ShowEntry(*keyNumber, TitleForCode(productCode), entryTag);
    m_entryTags.insert(entryTag);
    row.FitWidth(row.width());

    LayoutKeyRows();
    Q_EMIT CompleteChanged();
    row.AnnounceAdded();
    return true;
}

bool KeyPage::RemoveKey(int index) {
    // CountKeys is 0 for the empty list, so its blank row cannot be removed.
    if (index < 0 || index >= CountKeys()) {
        return false;
    }
    // The rows that stay hold every entry and selection but those of the removed row.
    const KeyRow& removed = *m_rows[static_cast<size_t>(index)];
    // The tag and the selection are counted off before the row's contents change.
    m_entryTags.remove(removed.EntryTag());
    if (removed.IsSelected()) {
        --m_selectedCount;
    }
    if (m_rows.size() == 1) {
        KeyRow& row = *m_rows.front();
        // The focus would otherwise wander to whatever follows the list.
        if (row.isAncestorOf(QApplication::focusWidget()) || row.hasFocus()) {
            m_numberBox->setFocus(Qt::OtherFocusReason);
        }
        row.AnnounceRemoved();
        row.hide();
        // An empty tag makes CountKeys report 0 again.
        row.ShowEntry({}, {}, {});
        row.SetSelectPicture({});
        LayoutKeyRows();
        Q_EMIT CompleteChanged();
        return true;
    }

    const size_t last = m_rows.size() - 1;
    // Example: rows 0 to 3, removing 1: row 1 takes row 2's entry, row 2 takes row 3's, and row 3
    // is destroyed.
    for (size_t j = static_cast<size_t>(index); j < last; ++j) {
        m_rows[j]->TakeEntryOf(*m_rows[j + 1]);
    }
    // The focus moves before the last row goes, so that it never falls out of the list.
    FocusRow(std::min(index, static_cast<int>(last) - 1));
    DestroyLastRow();
    LayoutKeyRows();
    Q_EMIT CompleteChanged();
    return true;
}

int KeyPage::CountSelectedKeys() const {
    return m_selectedCount;
}

void KeyPage::SelectRow(KeyRow& row, bool selected) {
    // Only a change of state moves the count, so setting the same state twice does not drift it.
    if (row.IsSelected() != selected) {
        m_selectedCount += selected ? 1 : -1;
    }
    row.SetSelectPicture(selected ? SelectedPicture() : UnselectedPicture());
}

int KeyPage::CountKeys() const {
    // A lone row without a tag is the blank row of an empty list.
    if (m_rows.size() == 1 && m_rows.front()->EntryTag().isEmpty()) {
        return 0;
    }
    return static_cast<int>(m_rows.size());
}

std::vector<KeyRowData> KeyPage::Rows() const {
    std::vector<KeyRowData> rows;
    rows.reserve(m_rows.size());
    for (const KeyRow* row : m_rows) {
        rows.push_back({row->IsSelected(), row->EntryTag(), row->Number(), row->Title()});
    }
    return rows;
}

void KeyPage::FocusRow(int row) {
    // Indexes outside the rows are ignored.
    if (row >= 0 && row < static_cast<int>(m_rows.size())) {
        m_rows[row]->setFocus(Qt::OtherFocusReason);
    }
}

void KeyPage::ToggleSelection(int index) {
    if (index < 0 || index >= static_cast<int>(m_rows.size())) {
        return;
    }
    KeyRow& row = *m_rows[index];
    // A row whose select image is hidden cannot be toggled.
    if (!IsShown(&row.SelectImage())) {
        return;
    }
    FocusRow(index);
    if (row.IsSelected()) {
        SelectRow(row, false);
    } else if (CountSelectedKeys() >= kMaxSelectedKeys) {
        Tell(kSelectionLimit, Buttons::Ok | Icon::Information);
    } else {
        SelectRow(row, true);
    }
    // Emitted even when the limit left the selection unchanged.
    Q_EMIT CompleteChanged();
}

void KeyPage::DeleteRow(int index) {
    // One question at a time: a second request while the first is open would remove twice.
    if (m_askingToDelete || index < 0 || index >= static_cast<int>(m_rows.size()) ||
        !IsShown(&m_rows[index]->DeleteImage())) {
        return;
    }
    QScopedValueRollback<bool> asking(m_askingToDelete, true);
    FocusRow(index);
    // Let the row be drawn as focused before the question covers it.
    QCoreApplication::processEvents();
    if (Tell(kDeleteQuestion, Buttons::YesNo) != Answer::Yes) {
        FocusRow(index);
        return;
    }
    // Held during RemoveKey so that DestroyLastRow defers deleting the row whose click or key
    // handler called here.
    QScopedValueRollback<bool> fromRow(m_deletingFromRow, true);
    RemoveKey(index);
}

void KeyPage::RowKeyPressed(int index, int key) {
    const int last = static_cast<int>(m_rows.size()) - 1;
    switch (key) {
        case Qt::Key_Down:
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
        // Enter, Return and Space toggle the row, like a click on its select image.
        case Qt::Key_Space:
            ToggleSelection(index);
            break;
        case Qt::Key_End:
            FocusRow(last);
            break;
        case Qt::Key_Home:
            FocusRow(0);
            break;
        case Qt::Key_Delete:
        case Qt::Key_Cancel:
            DeleteRow(index);
            break;
        default:
            break;
    }
}

void KeyPage::RowFocusEntered(int index) {
    if (index >= static_cast<int>(m_rows.size())) {
        return;
    }
    // The list area's tag stores the last focused row, so focus entering the area returns to that
    // row.
    SetTag(m_listArea, QString::number(index));
    m_rows[index]->SetFocusedLook(true);
    // Scrolls only as far as needed to bring the focused row into view.
    const int scrollValue = Geometry().ScrollValueToShow(index, m_scrollBar->value());
    if (scrollValue != m_scrollBar->value()) {
        m_scrollBar->setValue(scrollValue);
    }
}

void KeyPage::RowFocusLeft(int index) {
    if (index < static_cast<int>(m_rows.size())) {
        m_rows[index]->SetFocusedLook(false);
    }
}

void KeyPage::ListAreaFocusEntered() {
    bool ok = false;
    const int index = TagOf(m_listArea).toInt(&ok);
    // A tag that is not a number, as before any row had the focus, sends the focus to row 0.
    const int row = ok ? index : 0;
    FocusRow(row);
    if (row >= 0 && row < static_cast<int>(m_rows.size())) {
        m_rows[row]->update();
    }
}

}  // namespace orivreg
