#pragma once

#include "rules/CustomerData.h"

#include <QString>
#include <QStringView>

namespace orivreg {

// The characters a telephone or fax number may hold besides digits.
inline constexpr char16_t kPhoneExtraSet[] = u"-/. ";
// The characters a VAT number or fiscal code may be typed with besides digits.
inline constexpr char16_t kCapitalLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Whether some character is neither a digit "0" to "9" nor in the extra set (taken literally).
bool HasForeignCharacters(QStringView text, QStringView extraSet);

// At least six of the characters are digits; the others do not matter.
bool HasEnoughPhoneDigits(QStringView text);

// Eleven digits (a VAT number) or any sixteen characters (a fiscal code).
bool IsValidVatOrFiscalCode(QStringView text);

// Whether the whole text matches the pattern, where "*" stands for any run of characters (the
// empty one too), "?" for exactly one character and every other character for itself.
bool MatchesPattern(QStringView text, QStringView pattern);

// Something before an at sign, something after it, then a dot and at least two characters;
// no space anywhere.
bool IsValidEmail(QStringView text);

// The text without leading and trailing spaces (only spaces: other characters stay).
QString TrimSpaces(QStringView text);

// The format a field's value must have when the user leaves the field.
enum class FormatRule { PostCode, Email, VatOrFiscalCode, Phone };

// Whether a value keeps its field's rule. The empty text always does; an e-mail address is
// expected already trimmed.
bool IsAcceptedValue(FormatRule rule, QStringView text);

// A check that questions a value its format accepts, and never refuses it.
enum class DoubtRule { VatOrFiscalCode, Province };

// Why a value may be wrong although its field takes it.
enum class ValueDoubt {
    None,
    VatCheckDigit,
    FiscalCodeShape,
    FiscalCodeCheckLetter,
    NoProvince,
};

// What there is to doubt about a value under the rule; None for the empty text.
ValueDoubt DoubtAbout(DoubtRule rule, QStringView text);

// Whether every value that has a format keeps its rule (an e-mail address taken trimmed, as
// its rule takes it).
bool KeepsFormatRules(const CustomerData& data);

}  // namespace orivreg
