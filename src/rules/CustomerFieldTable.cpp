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
    static const CustomerFieldTable table{{
        {&D::ragSociale, u"txtRagSociale", u"Rag. Sociale (*)", Capitals(40), std::nullopt,
         u"&RAGSOCIALE=", 0, 2025},
        {&D::codCli, u"txtCodCli", u"Cod. Cli.", AsTyped(6, false), std::nullopt, u"&COD_INTERL=",
         2, 5040},
        {&D::estensione, u"txtEstensione", u"Nominativo", Capitals(40), std::nullopt,
         u"&ESTENSIONE=", 1, 2325},
        {&D::indirizzo, u"txtIndirizzo", u"Indirizzo (*)", Capitals(120), std::nullopt,
         u"&INDIRIZZO=", 4, 2625},
        {&D::citta, u"txtCitta", u"Città (*)", Capitals(40), std::nullopt, u"&CITTA=", 6, 3225},
        {&D::cap, u"txtCAP", u"CAP (*)", Numeric(5, {}), FormatRule::PostCode, u"&CAP=", 5, 3825},
        {&D::provincia, u"txtProvincia", u"Provincia (*)", Capitals(2), std::nullopt,
         u"&PROVINCIA=", 7, 3525},
        {&D::piva, u"txtPIVA", u"P. IVA/C.F.", VatOrFiscalCode(), FormatRule::VatOrFiscalCode,
         u"&PI=", 10, 2925},
        {&D::email, u"txtEmail", u"E-mail (*)", AsTyped(120, true), FormatRule::Email, u"&E_MAIL=",
         3, 4740},
        {&D::tel, u"txtTel", u"Tel. (*)", Numeric(22, kPhoneExtraSet), FormatRule::Phone,
         u"&TELEFONO=", 8, 4125},
        {&D::fax, u"txtFax", u"Fax", Numeric(22, kPhoneExtraSet), FormatRule::Phone, u"&FAX=", 9,
         4440},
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
