#include "rules/ItalianCodes.h"

#include <algorithm>
#include <array>

namespace orivreg {
namespace {

constexpr qsizetype kVatNumberLength = 11;
constexpr qsizetype kFiscalCodeLength = 16;

bool IsDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool IsCapital(QChar c) {
    return c.unicode() >= u'A' && c.unicode() <= u'Z';
}

bool AllDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(), IsDigit);
}

int DigitValue(QChar c) {
    return c.unicode() - u'0';
}

// What each place of a fiscal code holds: 'L' any capital, 'D' a digit or its homonym
// substitute, 'M' a month letter.
constexpr char16_t kFiscalCodeShape[] = u"LLLLLLDDMDDLDDDL";
constexpr QStringView kMonthLetters = u"ABCDEHLMPRST";
// The letter that stands for each digit, 0 to 9, in the code of a homonym.
constexpr QStringView kHomonymLetters = u"LMNPQRSTUV";

bool FitsPlace(QChar c, char16_t place) {
    switch (place) {
        case u'L':
            return IsCapital(c);
        case u'D':
            return IsDigit(c) || kHomonymLetters.contains(c);
        case u'M':
            return kMonthLetters.contains(c);
    }
    return false;
}

// The worth of a character in an odd place of a fiscal code, by its index: a digit's value, or
// a letter's place in the alphabet (the digits share the values of the letters A to J).
constexpr std::array<int, 26> kOddPlaceValues = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                                 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

// A digit or capital's index: the digit's value, or the letter's place from A = 0. In an even
// place a character is worth its index.
int CodeIndex(QChar c) {
    return IsDigit(c) ? DigitValue(c) : c.unicode() - u'A';
}

// The province codes in use, in alphabetical order.
constexpr std::array<QStringView, 107> kProvinces = {
    u"AG", u"AL", u"AN", u"AO", u"AP", u"AQ", u"AR", u"AT", u"AV", u"BA", u"BG", u"BI",
    u"BL", u"BN", u"BO", u"BR", u"BS", u"BT", u"BZ", u"CA", u"CB", u"CE", u"CH", u"CL",
    u"CN", u"CO", u"CR", u"CS", u"CT", u"CZ", u"EN", u"FC", u"FE", u"FG", u"FI", u"FM",
    u"FR", u"GE", u"GO", u"GR", u"IM", u"IS", u"KR", u"LC", u"LE", u"LI", u"LO", u"LT",
    u"LU", u"MB", u"MC", u"ME", u"MI", u"MN", u"MO", u"MS", u"MT", u"NA", u"NO", u"NU",
    u"OR", u"PA", u"PC", u"PD", u"PE", u"PG", u"PI", u"PN", u"PO", u"PR", u"PT", u"PU",
    u"PV", u"PZ", u"RA", u"RC", u"RE", u"RG", u"RI", u"RM", u"RN", u"RO", u"SA", u"SI",
    u"SO", u"SP", u"SR", u"SS", u"SU", u"SV", u"TA", u"TE", u"TN", u"TO", u"TP", u"TR",
    u"TS", u"TV", u"UD", u"VA", u"VB", u"VC", u"VE", u"VI", u"VR", u"VT", u"VV"};
// Sardinian provinces abolished in 2016, still written in many addresses.
constexpr std::array<QStringView, 4> kFormerProvinces = {u"CI", u"OG", u"OT", u"VS"};
// What forms write for an address abroad.
constexpr QStringView kAbroad = u"EE";

}  // namespace

QChar VatCheckDigit(QStringView firstTen) {
    if (firstTen.size() != kVatNumberLength - 1 || !AllDigits(firstTen)) {
        return {};
    }
    int sum = 0;
    for (qsizetype i = 0; i < firstTen.size(); ++i) {
        const int digit = DigitValue(firstTen[i]);
        // Index 1, 3, ... is the 2nd, 4th, ... digit: doubled, its two digits added.
        if (i % 2 == 1) {
            const int doubled = 2 * digit;
            sum += doubled > 9 ? doubled - 9 : doubled;
        } else {
            sum += digit;
        }
    }
    return QChar(static_cast<char16_t>(u'0' + (10 - sum % 10) % 10));
}

bool HasValidVatCheckDigit(QStringView text) {
    if (text.size() != kVatNumberLength || !AllDigits(text)) {
        return false;
    }
    return VatCheckDigit(text.first(kVatNumberLength - 1)) == text.back();
}

bool IsWellFormedFiscalCode(QStringView text) {
    if (text.size() != kFiscalCodeLength) {
        return false;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!FitsPlace(text[i], kFiscalCodeShape[i])) {
            return false;
        }
    }
    return true;
}

QChar FiscalCodeCheckLetter(QStringView firstFifteen) {
    if (firstFifteen.size() != kFiscalCodeLength - 1 ||
        !std::all_of(firstFifteen.begin(), firstFifteen.end(),
                     [](QChar c) { return IsDigit(c) || IsCapital(c); })) {
        return {};
    }
    int sum = 0;
    for (qsizetype i = 0; i < firstFifteen.size(); ++i) {
        const int index = CodeIndex(firstFifteen[i]);
        // Index 0, 2, ... is the 1st, 3rd, ... character: an odd place.
        sum += i % 2 == 0 ? kOddPlaceValues[static_cast<size_t>(index)] : index;
    }
    return QChar(static_cast<char16_t>(u'A' + sum % 26));
}

bool HasValidFiscalCode(QStringView text) {
    return IsWellFormedFiscalCode(text) &&
           FiscalCodeCheckLetter(text.first(kFiscalCodeLength - 1)) == text.back();
}

bool IsProvinceCode(QStringView text) {
    return std::binary_search(kProvinces.begin(), kProvinces.end(), text) ||
           std::find(kFormerProvinces.begin(), kFormerProvinces.end(), text) !=
               kFormerProvinces.end() ||
           text == kAbroad;
}

Doubt DoubtAboutVatOrFiscalCode(QStringView text) {
    if (text.size() == kVatNumberLength) {
        return AllDigits(text) && !HasValidVatCheckDigit(text) ? Doubt::VatCheckDigit : Doubt::None;
    }
    if (text.size() == kFiscalCodeLength) {
        if (!IsWellFormedFiscalCode(text)) {
            return Doubt::FiscalCodeShape;
        }
        return HasValidFiscalCode(text) ? Doubt::None : Doubt::FiscalCodeCheckLetter;
    }
    return Doubt::None;
}

}  // namespace orivreg
