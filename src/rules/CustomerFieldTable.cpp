#include "rules/CustomerFieldTable.h"

#include <algorithm>
#include <cstdlib>

namespace orivreg {
namespace {

// Typed letters become capitals; the whole text is selected on entry.
InputRule Capitals(int maxLength) {
    return {maxLength, true, false, {}, true};
}

InputRule AsTyped(int maxLength, bool selectAllOnFocus) {
    return {maxLength, false, false, {}, selectAllOnFocus};
}

// Digits and the extra set only.
InputRule Numeric(int maxLength, QStringView extraSet) {
    return {maxLength, false, true, extraSet.toString(), false};
}

// Digits and capitals: small letters are taken as capitals, accented ones refused.
InputRule VatOrFiscalCode() {
    return {16, true, true, QString::fromUtf16(kCapitalLetters), true};
}

// The summary's four lines.
constexpr int kCompanyLine = 0;
constexpr int kTaxLine = 1;
constexpr int kAddressLine = 2;
constexpr int kContactsLine = 3;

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
    static const CustomerFieldTable table{{
        {&D::ragSociale, u"txtRagSociale", u"Rag. Sociale (*)", Required, Capitals(40),
         std::nullopt, u"&RAGSOCIALE=", 0, 2025, OnSummary(kCompanyLine, 0, u"")},
        {&D::codCli, u"txtCodCli", u"Cod. Cli.", Optional, AsTyped(6, false), std::nullopt,
         u"&COD_INTERL=", 2, 5040, OnSummary(kCompanyLine, 2, u" - ")},
        {&D::estensione, u"txtEstensione", u"Nominativo", Optional, Capitals(40), std::nullopt,
         u"&ESTENSIONE=", 1, 2325, OnSummary(kCompanyLine, 1, u" - ")},
        {&D::indirizzo, u"txtIndirizzo", u"Indirizzo (*)", Required, Capitals(120), std::nullopt,
         u"&INDIRIZZO=", 4, 2625, OnSummary(kAddressLine, 4, u"")},
        {&D::citta, u"txtCitta", u"Città (*)", Required, Capitals(40), std::nullopt, u"&CITTA=", 6,
         3225, OnSummary(kAddressLine, 6, u" ")},
        {&D::cap, u"txtCAP", u"CAP (*)", Required, Numeric(5, {}), FormatRule::PostCode, u"&CAP=",
         5, 3825, OnSummary(kAddressLine, 5, u" - ")},
        {&D::provincia, u"txtProvincia", u"Provincia (*)", Required, Capitals(2), std::nullopt,
         u"&PROVINCIA=", 7, 3525, OnSummary(kAddressLine, 7, u" (", u")")},
        {&D::piva, u"txtPIVA", u"P. IVA/C.F.", Optional, VatOrFiscalCode(),
         FormatRule::VatOrFiscalCode, u"&PI=", 10, 2925, OnSummary(kTaxLine, 3, u"P.I./C.F. ")},
        {&D::email, u"txtEmail", u"E-mail (*)", EitherOfPair, AsTyped(120, true), FormatRule::Email,
         u"&E_MAIL=", 3, 4740, OnSummary(kContactsLine, 10, u" - E-Mail: ")},
        {&D::tel, u"txtTel", u"Tel. (*)", EitherOfPair, Numeric(22, kPhoneExtraSet),
         FormatRule::Phone, u"&TELEFONO=", 8, 4125, OnSummary(kContactsLine, 8, u"Tel.: ")},
        {&D::fax, u"txtFax", u"Fax", Optional, Numeric(22, kPhoneExtraSet), FormatRule::Phone,
         u"&FAX=", 9, 4440, OnSummary(kContactsLine, 9, u" - Fax: ")},
    }};
    return table;
}

const CustomerFieldOrder& CustomerFieldsInQueryOrder() {
    static const CustomerFieldOrder order =
        Sorted([](const CustomerFieldRow* a, const CustomerFieldRow* b) {
            return a->queryPosition < b->queryPosition;
        });
    return order;
}

const CustomerFieldOrder& CustomerFieldsOnCard() {
    static const CustomerFieldOrder order =
        Sorted([](const CustomerFieldRow* a, const CustomerFieldRow* b) {
            return a->cardTopTwips < b->cardTopTwips;
        });
    return order;
}

const CustomerFieldOrder& CustomerFieldsOnSummary() {
    static const CustomerFieldOrder order =
        Sorted([](const CustomerFieldRow* a, const CustomerFieldRow* b) {
            return a->summary.position < b->summary.position;
        });
    return order;
}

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
    return u"lbl" + row.control.mid(3).toString();
}

}  // namespace orivreg
