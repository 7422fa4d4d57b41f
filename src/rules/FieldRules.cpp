/*
 * Checks customer field values in two strengths: a format rule the value must keep, and a doubt
 * that only questions it. Character tests (digits, foreign characters, phone digits, the wildcard
 * matcher) feed IsAcceptedValue, which picks its test by FormatRule and lets the empty text pass.
 * KeepsFormatRules runs that over every row of the customer field table. DoubtAbout turns the
 * Italian code checks into a ValueDoubt and never refuses a value.
 */
#include "rules/FieldRules.h"

#include "rules/CustomerFieldTable.h"
#include "rules/ItalianCodes.h"

#include <algorithm>
#include <vector>

namespace orivreg {
namespace {

constexpr qsizetype kPostCodeLength = 5;
constexpr int kPhoneDigitsNeeded = 6;
constexpr qsizetype kVatNumberLength = 11;
constexpr qsizetype kFiscalCodeLength = 16;

bool IsDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Whether a field's value keeps the field's format rule, if it has one.
bool KeepsItsFormat(const CustomerFieldRow& row, const CustomerData& data) {
    // A row without a format passes, so only rows with a format can make KeepsFormatRules fail.
    if (!row.format) {
        return true;
    }
    const QString& value = data.*row.text;
    // The e-mail rule takes the address trimmed, as it is checked when the field is left.
    return IsAcceptedValue(*row.format,
                           *row.format == FormatRule::Email ? TrimSpaces(value) : value);
}

}  // namespace

bool HasForeignCharacters(QStringView text, QStringView extraSet) {
    return std::any_of(text.begin(), text.end(),
                       [extraSet](QChar c) { return !IsDigit(c) && !extraSet.contains(c); });
}

bool HasEnoughPhoneDigits(QStringView text) {
    return std::count_if(text.begin(), text.end(), IsDigit) >= kPhoneDigitsNeeded;
}

// Eleven units must all be digits, while sixteen pass whatever they hold: "1234567890A" fails, and
// any sixteen characters pass. DoubtAbout is what questions their shape.
bool IsValidVatOrFiscalCode(QStringView text) {
    if (text.size() == kVatNumberLength) {
        return std::all_of(text.begin(), text.end(), IsDigit);
    }
    return text.size() == kFiscalCodeLength;
}

bool MatchesPattern(QStringView text, QStringView pattern) {
    // reachable[j]: the text read so far can be matched by the first j pattern characters.
    std::vector<char> reachable(static_cast<size_t>(pattern.size()) + 1, 0);
    reachable[0] = 1;
    // A star also matches the empty run, so a reachable position before a star makes the one after
    // it reachable. Scanning left to right carries this across several stars in a row.
    auto spreadOverStars = [&] {
        for (qsizetype j = 0; j < pattern.size(); ++j) {
            if (pattern[j] == u'*' && reachable[j]) {
                reachable[j + 1] = 1;
            }
        }
    };
    spreadOverStars();
    for (const QChar c : text) {
        std::vector<char> next(reachable.size(), 0);
        for (qsizetype j = 0; j < pattern.size(); ++j) {
            if (!reachable[j]) {
                continue;
            }
            const QChar p = pattern[j];
            // A star stays where it is and takes the character; a "?" or an equal character moves
            // one step on. Any state that cannot advance dies, because next starts empty.
            if (p == u'*') {
                next[j] = 1;
            } else if (p == u'?' || p == c) {
                next[j + 1] = 1;
            }
        }
        reachable.swap(next);
        spreadOverStars();
    }
    // It matches only when the whole pattern is used up. With text "ab" and pattern "a*",
    // positions 1 and 2 are reachable after "a" and again after "b", so it matches.
    return reachable.back() != 0;
}

bool IsValidEmail(QStringView text) {
    return MatchesPattern(text, u"*?@?*.??*") && !MatchesPattern(text, u"* *");
}

QString TrimSpaces(QStringView text) {
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text[first] == u' ') {
        ++first;
    }
    while (end > first && text[end - 1] == u' ') {
        --end;
    }
    return text.sliced(first, end - first).toString();
}

bool IsAcceptedValue(FormatRule rule, QStringView text) {
    // Whether a field must be filled is the FieldNeed's matter, not the format's.
    if (text.isEmpty()) {
        return true;
    }
    switch (rule) {
        case FormatRule::PostCode:
            // Digits only, and at least five of them: "001234" passes, "0012" fails.
            return !HasForeignCharacters(text, {}) && text.size() >= kPostCodeLength;
        case FormatRule::Phone:
            return !HasForeignCharacters(text, kPhoneExtraSet) && HasEnoughPhoneDigits(text);
        case FormatRule::VatOrFiscalCode:
            return IsValidVatOrFiscalCode(text);
        case FormatRule::Email:
            return IsValidEmail(text);
    }
    return false;
}

bool KeepsFormatRules(const CustomerData& data) {
    return std::all_of(CustomerFieldRows().begin(), CustomerFieldRows().end(),
                       [&data](const CustomerFieldRow& row) { return KeepsItsFormat(row, data); });
}

ValueDoubt DoubtAbout(DoubtRule rule, QStringView text) {
    if (text.isEmpty()) {
        return ValueDoubt::None;
    }
    switch (rule) {
        case DoubtRule::VatOrFiscalCode:
            switch (DoubtAboutVatOrFiscalCode(text)) {
                case Doubt::None:
                    return ValueDoubt::None;
                case Doubt::VatCheckDigit:
                    return ValueDoubt::VatCheckDigit;
                case Doubt::FiscalCodeShape:
                    return ValueDoubt::FiscalCodeShape;
                case Doubt::FiscalCodeCheckLetter:
                    return ValueDoubt::FiscalCodeCheckLetter;
            }
            break;
        case DoubtRule::Province:
            return IsProvinceCode(text) ? ValueDoubt::None : ValueDoubt::NoProvince;
    }
    return ValueDoubt::None;
}

}  // namespace orivreg
