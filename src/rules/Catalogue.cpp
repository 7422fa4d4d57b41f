/*
 * Turns the generated catalogue tables into data for the title combo: a cached list of codes, a
 * linear title lookup, and one choice per non-empty code.
 */
#include "rules/Catalogue.h"

#include "rules/CatalogueData.h"

namespace orivreg {

QStringList ProductCodeList() {
    static const QStringList codes =
        QString::fromUtf16(catalogue::kProductCodes.data(), catalogue::kProductCodes.size())
            .split(u';');
    return codes;
}

QString TitleForCode(QStringView code) {
    for (const catalogue::Entry& entry : catalogue::kEntries) {
        if (code == QStringView(entry.code)) {
            return QStringView(entry.title).toString();
        }
    }
    return {};
}

std::vector<TitleChoice> TitleChoices(const QStringList& productCodes) {
    std::vector<TitleChoice> choices;
    choices.reserve(static_cast<size_t>(productCodes.size()));
    for (int i = 0; i < productCodes.size(); ++i) {
        const QString& code = productCodes.at(i);
        if (code.isEmpty()) {
            continue;
        }
        const QString title = TitleForCode(code);
        // codeIndex counts empty codes as well, so it can differ from the choice's position in the
        // vector.
        choices.push_back({title.isEmpty() ? code : title, i});
    }
    return choices;
}

}  // namespace orivreg
