/*
 * Wraps a value that holds right-to-left letters, Arabic digits or direction controls in FIRST
 * STRONG ISOLATE and POP DIRECTIONAL ISOLATE. It copies the value while counting the isolates it
 * opens.
 */
#include "rules/IsolatedText.h"

#include <algorithm>

namespace orivreg {
namespace {

constexpr QChar kFirstStrongIsolate(0x2068);
constexpr QChar kPopDirectionalIsolate(0x2069);

bool ReachesBeyondItself(QChar c) {
    switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return true;
        default:
            return false;
    }
}

}  // namespace

QString IsolatedText(const QString& value) {
    if (std::none_of(value.begin(), value.end(), ReachesBeyondItself)) {
        return value;
    }
    QString isolated;
    isolated.reserve(value.size() + 2);
    isolated += kFirstStrongIsolate;
    qsizetype openIsolates = 0;
    for (const QChar c : value) {
        const QChar::Direction direction = c.direction();
        // Only the three isolate openers are counted; embeddings and overrides are copied without
        // counting.
        if (direction == QChar::DirLRI || direction == QChar::DirRLI ||
            direction == QChar::DirFSI) {
            ++openIsolates;
        } else if (direction == QChar::DirPDI) {
            if (openIsolates == 0) {
                continue;  // it would close the isolate around the value
            }
            --openIsolates;
        }
        isolated += c;
    }
    // One pop for each isolate left open, plus one for the outer isolate: "RLI abc" becomes "FSI
    // RLI abc PDI PDI".
    isolated += QString(openIsolates + 1, kPopDirectionalIsolate);
    return isolated;
}

}  // namespace orivreg
