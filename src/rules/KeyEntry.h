#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace orivreg {

// One CD-ROM key of the list: what the user registers and how the list shows it.
struct KeyEntry {
    QString number;       // six digits
    QString productCode;  // a code of the catalogue
    QString title;        // the catalogue's title for the code; empty when it has none
    bool selected = false;

    // "MA-" and the key number: the key's name for the publisher.
    QString Identifier() const;

    friend bool operator==(const KeyEntry&, const KeyEntry&) = default;
};

// The line of a key in the summary and on the card: "number - title (n.s.: identifier)".
QString KeySummaryLine(const KeyEntry& entry);
// The lines of the entries, in their order.
QStringList KeySummaryLines(const std::vector<KeyEntry>& entries);

}  // namespace orivreg
