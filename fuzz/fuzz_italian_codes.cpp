// The checks of the Italian codes agree with reference computations written out from the
// published rules, on every input: any text, and texts made into the codes' shapes.
#include "FuzzText.h"
#include "rules/ItalianCodes.h"

#include <algorithm>
#include <array>

using namespace orivreg;
using namespace orivreg::fuzz;

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool IsCapital(QChar c) {
    return c >= u'A' && c <= u'Z';
}

// The VAT number's check digit: the digits in odd places summed as they are, those in even
// places doubled (less 9 above 9), and the digit that brings the sum to a multiple of ten.
QChar ReferenceVatDigit(const QString& firstTen) {
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        int digit = firstTen.at(i).unicode() - u'0';
        if (i % 2 == 1) {
            digit *= 2;
            if (digit > 9) {
                digit -= 9;
            }
        }
        sum += digit;
    }
    return QChar(u'0' + (10 - sum % 10) % 10);
}

// The fiscal code's check letter: characters in odd places (first, third, ...) by the table
// of odd places, those in even places by their value (digits 0-9, letters 0-25), modulo 26.
QChar ReferenceFiscalLetter(const QString& firstFifteen) {
    static constexpr std::array<int, 26> kOdd{1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                              20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
    int sum = 0;
    for (int i = 0; i < 15; ++i) {
        const QChar c = firstFifteen.at(i);
        const int value = IsDigit(c) ? c.unicode() - u'0' : c.unicode() - u'A';
        sum += i % 2 == 0 ? kOdd.at(static_cast<size_t>(value)) : value;
    }
    return QChar(u'A' + sum % 26);
}

// Text of the given length from the input, as digits only or digits and capitals.
QString Shaped(const QString& input, int length, bool capitals) {
    QString text;
    for (int i = 0; i < length; ++i) {
        const int value = i < input.size() ? input.at(i).unicode() : i;
        text += capitals && value % 3 != 0 ? QChar(u'A' + value % 26) : QChar(u'0' + value % 10);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = Utf16Text(data, size);

    // Any text: answers only for the shapes they are about.
    if (HasValidVatCheckDigit(input)) {
        Require(input.size() == 11 && std::all_of(input.begin(), input.end(), IsDigit),
                "a valid VAT number is eleven digits", input);
    }
    if (IsWellFormedFiscalCode(input)) {
        Require(input.size() == 16, "a well-formed fiscal code is sixteen characters", input);
    }
    if (IsProvinceCode(input)) {
        Require(input.size() == 2 && IsCapital(input.at(0)) && IsCapital(input.at(1)),
                "a province code is two capitals", input);
    }
    if (input.size() != 11 && input.size() != 16) {
        Require(DoubtAboutVatOrFiscalCode(input) == Doubt::None,
                "no doubt about a length the format rule decides", input);
    }

    // Eleven digits: the check digit as the reference computes it.
    const QString vat = Shaped(input, 11, false);
    const bool vatValid = ReferenceVatDigit(vat.left(10)) == vat.at(10);
    Require(VatCheckDigit(vat.left(10)) == ReferenceVatDigit(vat.left(10)),
            "VatCheckDigit agrees with the reference", vat);
    Require(HasValidVatCheckDigit(vat) == vatValid, "HasValidVatCheckDigit agrees", vat);
    Require(DoubtAboutVatOrFiscalCode(vat) == (vatValid ? Doubt::None : Doubt::VatCheckDigit),
            "the doubt about eleven digits is the check digit's", vat);

    // Fifteen digits and capitals: the check letter as the reference computes it.
    const QString fifteen = Shaped(input, 15, true);
    Require(FiscalCodeCheckLetter(fifteen) == ReferenceFiscalLetter(fifteen),
            "FiscalCodeCheckLetter agrees with the reference", fifteen);
    const QString code = fifteen + ReferenceFiscalLetter(fifteen);
    Require(HasValidFiscalCode(code) == IsWellFormedFiscalCode(code),
            "a well-formed code with its own check letter is valid", code);
    return 0;
}
