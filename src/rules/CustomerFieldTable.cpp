/*
 * Defines one static table of the eleven customer fields. Each row ties a CustomerData member to
 * its control, label, need, input rule, format and doubt rules, query key, query position, top on
 * the card in twips, and place in the summary. The three orderings are arrays of pointers into
 * that same table, each sorted once by one of those numbers. MissingMandatoryFields and
 * CustomerFieldOf walk the table in its declared order.
 */
#include "rules/CustomerFieldTable.h"

#include <algorithm>
#include <cstdlib>

namespace orivreg {
namespace {

// Only these three fields are set; the hints, the numeric flag and the extra set keep InputRule's
// defaults.
InputRule Rule(int maxLength, bool upperCase, bool selectAllOnFocus) {
    InputRule rule;
    rule.maxLength = maxLength;
    rule.upperCase = upperCase;
    rule.selectAllOnFocus = selectAllOnFocus;
    return rule;
}

// Typed letters become capitals; the whole text is selected on entry.
InputRule Capitals(int maxLength, QStringView fullHint = {}) {
    InputRule rule = Rule(maxLength, true, true);
    rule.fullHint = fullHint.toString();
    return rule;
}

InputRule AsTyped(int maxLength, bool selectAllOnFocus) {
    return Rule(maxLength, false, selectAllOnFocus);
}

// Digits only.
InputRule Digits(int maxLength) {
    InputRule rule = Rule(maxLength, false, false);
    rule.numericOnly = true;
    rule.takesHint = QStringLiteral("Solo cifre.");
    return rule;
}

// Digits and the signs that group them; a leading "+" is the international prefix.
InputRule PhoneNumber() {
    // Built on Digits(22), so numericOnly stays on and kPhoneExtraSet widens the characters it
    // takes.
    InputRule rule = Digits(22);
    rule.extraSet = QString::fromUtf16(kPhoneExtraSet);
    rule.plusAsPrefix = true;
    rule.takesHint = QStringLiteral("Solo cifre, spazi e i segni - / . (il + solo all'inizio).");
    return rule;
}

// Digits and capitals: small letters are taken as capitals, accented ones refused.
InputRule VatOrFiscalCode() {
    // Built on Rule rather than Digits, so that upper case and select-all-on-focus stay on;
    // kCapitalLetters is allowed beside the digits.
    InputRule rule = Rule(16, true, true);
    rule.numericOnly = true;
    rule.extraSet = QString::fromUtf16(kCapitalLetters);
    rule.takesHint = QStringLiteral("Solo cifre e lettere senza accento.");
    return rule;
}

// The summary's four lines.
constexpr int kCompanyLine = 0;
constexpr int kTaxLine = 1;
constexpr int kAddressLine = 2;
constexpr int kContactsLine = 3;

// The after text is empty unless given; only the province row gives one, to close its parenthesis.
SummaryPlace OnSummary(int line, int position, QStringView before, QStringView after = {}) {
    return {line, position, before, after};
}

template <typename Before>
CustomerFieldOrder Sorted(Before before) {
    CustomerFieldOrder order;
    std::transform(CustomerFieldRows().begin(), CustomerFieldRows().end(), order.begin(),
                   [](const CustomerFieldRow& row) { return &row; });
    std::sort(order.begin(), order.end(), before);
    return order;
}

}  // namespace

const CustomerFieldTable& CustomerFieldRows() {
    using D = CustomerData;
    using enum FieldNeed;
    // The declared row order matters: MissingMandatoryFields reports the first empty Required row
    // it meets in this order.
    static const CustomerFieldTable table{{
        {&D::ragSociale, u"txtRagSociale", u"Rag. Sociale (*)", Required, Capitals(40),
         std::nullopt, u"&RAGSOCIALE=", 0, 2025, OnSummary(kCompanyLine, 0, u""), std::nullopt},
        {&D::codCli, u"txtCodCli", u"Cod. Cli.", Optional, AsTyped(6, false), std::nullopt,
         u"&COD_INTERL=", 2, 5040, OnSummary(kCompanyLine, 2, u" - "), std::nullopt},
        {&D::estensione, u"txtEstensione", u"Nominativo", Optional, Capitals(40), std::nullopt,
         u"&ESTENSIONE=", 1, 2325, OnSummary(kCompanyLine, 1, u" - "), std::nullopt},
        {&D::indirizzo, u"txtIndirizzo", u"Indirizzo (*)", Required, Capitals(120), std::nullopt,
         u"&INDIRIZZO=", 4, 2625, OnSummary(kAddressLine, 4, u""), std::nullopt},
        {&D::citta, u"txtCitta", u"Città (*)", Required, Capitals(40), std::nullopt, u"&CITTA=", 6,
         3225, OnSummary(kAddressLine, 6, u" "), std::nullopt},
        {&D::cap, u"txtCAP", u"CAP (*)", Required, Digits(5), FormatRule::PostCode, u"&CAP=", 5,
         3825, OnSummary(kAddressLine, 5, u" - "), std::nullopt},
        {&D::provincia, u"txtProvincia", u"Provincia (*)", Required,
         Capitals(2, u"La sigla della provincia, due lettere (es. RM)."), std::nullopt,
         u"&PROVINCIA=", 7, 3525, OnSummary(kAddressLine, 7, u" (", u")"), DoubtRule::Province},
        {&D::piva, u"txtPIVA", u"P. IVA/C.F.", Optional, VatOrFiscalCode(),
         FormatRule::VatOrFiscalCode, u"&PI=", 10, 2925, OnSummary(kTaxLine, 3, u"P.I./C.F. "),
         DoubtRule::VatOrFiscalCode},
        {&D::email, u"txtEmail", u"E-mail (*)", EitherOfPair, AsTyped(120, true), FormatRule::Email,
         u"&E_MAIL=", 3, 4740, OnSummary(kContactsLine, 10, u" - E-Mail: "), std::nullopt},
        {&D::tel, u"txtTel", u"Tel. (*)", EitherOfPair, PhoneNumber(), FormatRule::Phone,
         u"&TELEFONO=", 8, 4125, OnSummary(kContactsLine, 8, u"Tel.: "), std::nullopt},
        {&D::fax, u"txtFax", u"Fax", Optional, PhoneNumber(), FormatRule::Phone, u"&FAX=", 9, 4440,
         OnSummary(kContactsLine, 9, u" - Fax: "), std::nullopt},
    }};
    return table;
}

const CustomerFieldOrder& CustomerFieldsInQueryOrder() {
    static const CustomerFieldOrder order =
        Sorted([](const CustomerFieldRow* a, const CustomerFieldRow* b) {
            // Positions 0 to 10 give ragSociale, estensione, codCli, email, indirizzo, cap, citta,
            // provincia, tel, fax, piva.
            return a->queryPosition < b->queryPosition;
        });
    return order;
}

const CustomerFieldOrder& CustomerFieldsOnCard() {
    static const CustomerFieldOrder order =
        Sorted([](const CustomerFieldRow* a, const CustomerFieldRow* b) {
            // From 2025 to 5040 twips: ragSociale, estensione, indirizzo, piva, citta, provincia,
            // cap, tel, fax, email, codCli.
            return a->cardTopTwips < b->cardTopTwips;
        });
    return order;
}

const CustomerFieldOrder& CustomerFieldsOnSummary() {
    static const CustomerFieldOrder order =
        Sorted([](const CustomerFieldRow* a, const CustomerFieldRow* b) {
            // Positions run across all lines: ragSociale, estensione and codCli on the company
            // line, then piva, the address fields, and the contacts with email last at 10.
            return a->summary.position < b->summary.position;
        });
    return order;
}

// Returns the first empty Required row on its own, before looking at the pair. For example, with
// citta and email both empty, only citta is reported. Otherwise it returns both EitherOfPair rows
// (email and tel) when all of them are empty, and nothing when at least one is filled.
std::vector<const CustomerFieldRow*> MissingMandatoryFields(const CustomerData& data) {
    std::vector<const CustomerFieldRow*> pair;
    bool pairFilled = false;
    for (const CustomerFieldRow& row : CustomerFieldRows()) {
        const bool empty = (data.*row.text).isEmpty();
        if (row.need == FieldNeed::Required && empty) {
            return {&row};
        }
        if (row.need == FieldNeed::EitherOfPair) {
            pair.push_back(&row);
            pairFilled = pairFilled || !empty;
        }
    }
    if (pairFilled) {
        return {};
    }
    return pair;
}

// Rows are matched by member pointer, in a linear scan of the table.
const CustomerFieldRow& CustomerFieldOf(QString CustomerData::*text) {
    for (const CustomerFieldRow& row : CustomerFieldRows()) {
        if (row.text == text) {
            return row;
        }
    }
    // Every member of CustomerData has its row.
    std::abort();
}

QString LabelNameOf(const CustomerFieldRow& row) {
    // Drops the control name's first three characters and puts "lbl" in front: "txtCAP" gives
    // "lblCAP".
    return u"lbl" + row.control.mid(3).toString();
}

}  // namespace orivreg
