// PlaceName, the city as the card prints it: a capital at the start and after every blank,
// apostrophe or full stop, lower case elsewhere, one character for one, and applying it again
// changes nothing.
#include "FuzzText.h"
#include "submit/PlaceName.h"

using namespace orivreg;
using namespace orivreg::fuzz;

namespace {

bool StartsWord(const QString& text, qsizetype i) {
    return i == 0 || QStringView(u" '.").contains(text.at(i - 1));
}

// The city field holds no half of a surrogate pair (the field drops them), and Qt's case
// conversion treats one differently depending on the rest of the text: the fuzzer's text as it
// comes through UTF-8, where such a half is replaced.
QString ValidText(const QString& text) {
    return QString::fromUtf8(text.toUtf8());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString city = ValidText(Utf16Text(data, size));
    const QString place = PlaceName(city);
    const QString lower = city.toLower();

    Require(place.size() == lower.size(), "one character for one of the lower-case city", city);
    for (qsizetype i = 0; i < place.size(); ++i) {
        const QChar expected = StartsWord(lower, i) ? lower.at(i).toUpper() : lower.at(i);
        Require(place.at(i) == expected,
                "a capital where a word starts, the lower-case city elsewhere", city);
    }
    Require(PlaceName(place) == place, "applying it again changes nothing", city);
    return 0;
}
