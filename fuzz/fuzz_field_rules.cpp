// The format rules of the postcode, the VAT number or fiscal code and the telephone and fax
// numbers agree with their plain definitions, and trimming takes off blanks and nothing else.
#include "FuzzText.h"
#include "rules/FieldRules.h"

using namespace orivreg;
using namespace orivreg::fuzz;

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

qsizetype DigitCount(const QString& text) {
    qsizetype digits = 0;
    for (const QChar c : text) {
        digits += IsDigit(c) ? 1 : 0;
    }
    return digits;
}

// Empty text passes; a character counts if it is an ASCII digit or occurs in extra.
bool OnlyFrom(const QString& text, QStringView extra) {
    for (const QChar c : text) {
        if (!IsDigit(c) && !extra.contains(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = Utf16Text(data, size);
    const bool empty = input.isEmpty();

    // An empty input is accepted by every format rule, whatever its shape.
    Require(IsAcceptedValue(FormatRule::PostCode, input) ==
                (empty || (OnlyFrom(input, {}) && input.size() >= 5)),
            "a postcode is five digits or more, digits only", input);
    Require(IsAcceptedValue(FormatRule::Phone, input) ==
                (empty || (OnlyFrom(input, u"-/. ") && DigitCount(input) >= 6)),
            "a telephone number is digits and \"-/. \", six digits at least", input);
    // Sixteen characters of any kind pass; eleven only when all are digits.
    Require(IsAcceptedValue(FormatRule::VatOrFiscalCode, input) ==
                (empty || (input.size() == 11 && DigitCount(input) == 11) || input.size() == 16),
            "a VAT number is eleven digits, a fiscal code any sixteen characters", input);
    Require(HasEnoughPhoneDigits(input) == (DigitCount(input) >= 6),
            "six digits are enough for a telephone number", input);

    // The first code unit chooses an extra set from the rest of the text.
    if (!empty) {
        // The first code unit modulo 8, capped by what follows, sets the extra set's length: a
        // first unit of 0x000B takes the next three code units as the extra set.
        const qsizetype extraLength =
            std::min<qsizetype>(input.at(0).unicode() % 8, input.size() - 1);
        const QString extra = input.mid(1, extraLength);
        const QString text = input.mid(1 + extraLength);
        Require(HasForeignCharacters(text, extra) == !OnlyFrom(text, extra),
                "a foreign character is neither a digit nor in the extra set", input);
    }

    const QString trimmed = TrimSpaces(input);
    Require(!trimmed.startsWith(u' ') && !trimmed.endsWith(u' '), "no blank left at either end",
            input);
    // The first match of the trimmed text gives the blanks cut in front: for "  ab " it is at 2,
    // leaving two blanks in front and one behind; for all blanks, trimmed is empty and start is 0.
    const qsizetype start = input.indexOf(trimmed);
    Require(
        start >= 0 && input.left(start).count(u' ') == start &&
            input.mid(start + trimmed.size()).count(u' ') == input.size() - start - trimmed.size(),
        "only blanks are taken off, and only at the ends", input);
    return 0;
}
