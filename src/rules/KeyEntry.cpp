/*
 * Builds a key's publisher identifier and its summary line: number 012345 titled X gives "012345 -
 * X (n.s.: MA-012345)".
 */
#include "rules/KeyEntry.h"

#include "rules/KeyRules.h"

namespace orivreg {

QString KeyEntry::Identifier() const {
    return KeyIdentifierFor(number);
}

QString KeySummaryLine(const KeyEntry& entry) {
    // An empty title still keeps the dash and both blanks around it.
    return entry.number + u" - " + entry.title + u" (n.s.: " + entry.Identifier() + u')';
}

QStringList KeySummaryLines(const std::vector<KeyEntry>& entries) {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(entries.size()));
    for (const KeyEntry& entry : entries) {
        lines << KeySummaryLine(entry);
    }
    return lines;
}

}  // namespace orivreg
