// PlaceName, the city as the card prints it: a capital at the start and after every blank,
// apostrophe or full stop, lower case elsewhere. Checked against an oracle of its own on
// Latin-1 city names (case by the code's arithmetic, not by Qt), and by properties on any text.
#include "FuzzText.h"
#include "submit/PlaceName.h"

using namespace orivreg;
using namespace orivreg::fuzz;

namespace {

// What a city may be typed with: ASCII and Latin-1 letters with a case pair inside Latin-1
// (not "ß", "ÿ" or "µ", whose capitals lie outside it), digits and the separators.
constexpr char16_t kAlphabet[] =
    u"aAbBcCdDeEfFgGhHiIjJkKlLmMnNoOpPqQrRsStTuUvVwWxXyYzZ"
    u"àÀèÈéÉìÌòÒùÙçÇñÑäÄöÖüÜâÂêÊîÎôÔûÛåÅæÆøØðÐþÞýÝ"
    u"0123456789 '.-,/";

bool IsUpper(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}
bool IsLower(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
}
// In ASCII and in Latin-1 a capital and its small letter are 32 apart.
char16_t Lower(char16_t c) {
    return IsUpper(c) ? char16_t(c + 32) : c;
}
char16_t Upper(char16_t c) {
    return IsLower(c) ? char16_t(c - 32) : c;
}

QString ExpectedPlace(const QString& city) {
    QString place;
    char16_t previous = u' ';
    for (const QChar c : city) {
        const bool wordStart = previous == u' ' || previous == u'\'' || previous == u'.';
        place += QChar(wordStart ? Upper(c.unicode()) : Lower(c.unicode()));
        previous = c.unicode();
    }
    return place;
}

// The city field holds no half of a surrogate pair (the field drops them), and Qt's case
// conversion treats one differently depending on the rest of the text: the fuzzer's text as it
// comes through UTF-8, where such a half is replaced.
QString ValidText(const QString& text) {
    return QString::fromUtf8(text.toUtf8());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each byte picks a character of the alphabet.
    QString latinCity;
    constexpr size_t kAlphabetSize = std::size(kAlphabet) - 1;
    for (size_t i = 0; i < size; ++i) {
        latinCity += QChar(kAlphabet[data[i] % kAlphabetSize]);
    }
    Require(PlaceName(latinCity) == ExpectedPlace(latinCity),
            "a capital where a word starts, small letters elsewhere", latinCity);

    // Any text: one character for one of the lower-case city, only the first of each word
    // changed, and applying it again changes nothing.
    const QString city = ValidText(Utf16Text(data, size));
    const QString place = PlaceName(city);
    const QString lower = city.toLower();
    Require(place.size() == lower.size(), "one character for one of the lower-case city", city);
    for (qsizetype i = 1; i < place.size(); ++i) {
        if (!QStringView(u" '.").contains(lower.at(i - 1))) {
            Require(place.at(i) == lower.at(i), "inside a word the city is in lower case", city);
        }
    }
    Require(PlaceName(place) == place, "applying it again changes nothing", city);
    return 0;
}
