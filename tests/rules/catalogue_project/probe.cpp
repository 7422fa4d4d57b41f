// Prints the catalogue compiled in, so that it can be compared with the file it came from.
#include <QString>

#include <cstdio>

#include "rules/CatalogueData.h"

int main() {
    const auto text = [](std::u16string_view view) {
        return QString::fromUtf16(view.data(), static_cast<qsizetype>(view.size())).toUtf8();
    };
    std::printf("codes %s\n", text(orivreg::catalogue::kProductCodes).constData());
    for (const orivreg::catalogue::Entry& entry : orivreg::catalogue::kEntries) {
        std::printf("%s|%s\n", text(entry.code).constData(), text(entry.title).constData());
    }
    return 0;
}
