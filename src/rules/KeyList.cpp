/*
 * Keeps the listed keys in three places: an ordered vector of entries, a set of (number, code)
 * pairs, and a running count of selected entries. Add, Remove and ToggleSelection each update
 * these together so they stay in step. Add asks Consider first, so both decide alike, and Consider
 * reads only the set and the count.
 */
#include "rules/KeyList.h"

#include "rules/Catalogue.h"
#include "rules/KeyRules.h"

namespace orivreg {

KeyList::Addition KeyList::Consider(QStringView keyText, const QString& productCode) const {
    const std::optional<QString> number = KeyNumberFromText(keyText);
    if (!number) {
        return Addition::NotAKeyNumber;
    }
    // The same number under another product code is a different key and may be listed.
    if (m_keys.contains(Key{*number, productCode})) {
        return Addition::AlreadyListed;
    }
    return m_selectedCount < kMaxSelectedKeys ? Addition::Selected : Addition::Unselected;
}

std::optional<int> KeyList::Add(QStringView keyText, const QString& productCode) {
    const Addition addition = Consider(keyText, productCode);
    if (addition == Addition::NotAKeyNumber || addition == Addition::AlreadyListed) {
        return std::nullopt;
    }
    // Parsed again because Consider returns only its verdict; it cannot fail here, since Consider
    // has already accepted this text.
    std::optional<QString> number = KeyNumberFromText(keyText);
    // The pair is built before the number is moved into the entry.
    Key key{*number, productCode};
    const bool selected = addition == Addition::Selected;
    m_entries.push_back({std::move(*number), productCode, TitleForCode(productCode), selected});
    m_keys.insert(std::move(key));
    m_selectedCount += selected ? 1 : 0;
    return Count() - 1;
}

bool KeyList::Remove(int index) {
    if (index < 0 || index >= Count()) {
        return false;
    }
    const auto removed = m_entries.begin() + index;
    m_keys.remove(Key{removed->number, removed->productCode});
    // Removing a selected entry frees a place under the limit; no other entry is selected in its
    // stead.
    m_selectedCount -= removed->selected ? 1 : 0;
    m_entries.erase(removed);
    return true;
}

KeyList::Toggle KeyList::ToggleSelection(int index) {
    if (index < 0 || index >= Count()) {
        return Toggle::NoSuchKey;
    }
    KeyEntry& entry = m_entries[static_cast<size_t>(index)];
    if (entry.selected) {
        entry.selected = false;
        --m_selectedCount;
        return Toggle::Deselected;
    }
    // At the limit the entry stays unselected and the count is unchanged.
    if (m_selectedCount >= kMaxSelectedKeys) {
        return Toggle::LimitReached;
    }
    entry.selected = true;
    ++m_selectedCount;
    return Toggle::Selected;
}

std::vector<KeyEntry> KeyList::SelectedEntries() const {
    std::vector<KeyEntry> selected;
    // The count is exactly the number of selected entries, so this is the capacity needed.
    selected.reserve(static_cast<size_t>(m_selectedCount));
    for (const KeyEntry& entry : m_entries) {
        if (entry.selected) {
            selected.push_back(entry);
        }
    }
    return selected;
}

}  // namespace orivreg
