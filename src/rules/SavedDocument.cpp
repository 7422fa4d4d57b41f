#include "rules/SavedDocument.h"

#include <algorithm>
#include <array>

namespace orivreg {
namespace {

// Where Letter is the paper of the office, as the Unicode common locale data lists them.
constexpr std::array kLetterTerritories{
    QLocale::Belize,       QLocale::Canada,      QLocale::Chile,      QLocale::Colombia,
    QLocale::CostaRica,    QLocale::Guatemala,   QLocale::Mexico,     QLocale::Nicaragua,
    QLocale::Panama,       QLocale::Philippines, QLocale::PuertoRico, QLocale::ElSalvador,
    QLocale::UnitedStates, QLocale::Venezuela,
};

// Numbering starts at 2: the name without a number is the first.
constexpr int kFirstNumber = 2;
constexpr int kLastNumber = 9999;

}  // namespace

QPageSize::PageSizeId PaperForTerritory(QLocale::Territory territory) {
    const bool letter = std::find(kLetterTerritories.begin(), kLetterTerritories.end(),
                                  territory) != kLetterTerritories.end();
    return letter ? QPageSize::Letter : QPageSize::A4;
}

QString FreeFileName(const QString& name, const std::function<bool(const QString&)>& taken) {
    if (!taken(name)) {
        return name;
    }
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString suffix = dot > 0 ? name.mid(dot) : QString();
    for (int number = kFirstNumber; number <= kLastNumber; ++number) {
        const QString candidate = stem + u" (" + QString::number(number) + u')' + suffix;
        if (!taken(candidate)) {
            return candidate;
        }
    }
    // The save dialog asks before replacing a file, so even this name is never lost silently.
    return name;
}

}  // namespace orivreg
