#include "rules/KeyEntry.h"

#include "rules/KeyRules.h"

namespace orivreg {

QString KeyEntry::Identifier() const {
    return KeyIdentifierFor(number);
}

QString KeySummaryLine(const KeyEntry& entry) {
    return entry.number + u" - " + entry.title + u" (n.s.: " + entry.Identifier() + u')';
}

QStringList SelectedKeyLines(const std::vector<KeyEntry>& entries) {
    QStringList lines;
    for (const KeyEntry& entry : entries) {
        if (entry.selected) {
            lines << KeySummaryLine(entry);
        }
    }
    return lines;
}

}  // namespace orivreg
