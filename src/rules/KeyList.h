#pragma once

#include "rules/KeyEntry.h"

#include <QSet>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

namespace orivreg {

// The keys the user registers, in the order they were added. At most kMaxSelectedKeys of them
// are selected at a time; the limit holds when a key is added or selected, never by dropping a
// selection.
class KeyList {
public:
    enum class Toggle { Selected, Deselected, LimitReached, NoSuchKey };
    // What adding a key would do.
    enum class Addition {
        Selected,       // added and selected
        Unselected,     // added unselected: the limit of selected keys is reached
        NotAKeyNumber,  // refused: the text is no key number
        AlreadyListed,  // refused: the key is listed with the same code
    };

    // Adds the key typed as keyText for the product code, selected while fewer than the limit
    // are. Nothing, and no change, for a text that is no key number or a key already listed
    // with the same code; otherwise the index of the new entry.
    std::optional<int> Add(QStringView keyText, const QString& productCode);
    // What Add would do with the same arguments, without doing it.
    Addition Consider(QStringView keyText, const QString& productCode) const;
    // False, and no change, for an index outside the list.
    bool Remove(int index);
    // Selects an unselected entry while the limit allows, deselects a selected one.
    Toggle ToggleSelection(int index);

    int Count() const { return static_cast<int>(m_entries.size()); }
    int CountSelected() const { return m_selectedCount; }
    const KeyEntry& At(int index) const { return m_entries.at(static_cast<size_t>(index)); }
    const std::vector<KeyEntry>& Entries() const { return m_entries; }
    // The selected entries, in list order.
    std::vector<KeyEntry> SelectedEntries() const;

private:
    using Key = std::pair<QString, QString>;  // key number, product code

    std::vector<KeyEntry> m_entries;
    // The keys listed, so that adding one reads no other entry.
    QSet<Key> m_keys;
    int m_selectedCount = 0;
};

}  // namespace orivreg
