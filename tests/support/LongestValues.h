#pragma once

// The card's worst case: every customer field at the longest value it accepts, in the widest
// letters with accents, and ten selected keys with the longest titles of the catalogue.

#include "rules/Catalogue.h"
#include "rules/CustomerData.h"
#include "rules/CustomerFieldTable.h"
#include "rules/KeyEntry.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace orivreg::testing {

// The pattern repeated and cut to the field's longest value.
inline QString FillField(QString CustomerData::*field, QStringView pattern) {
    const int length = CustomerFieldOf(field).input.maxLength;
    QString text;
    while (text.size() < length) {
        text += pattern;
    }
    return text.left(length);
}

// Capitals as the fields turn typed letters into: W, Æ, Œ and M are Arial's widest, the others
// carry accents. Names run without a blank, the longest word a row can get; the address has
// words; the e-mail address is one word of the widest characters it may hold.
inline CustomerData LongestCustomer() {
    using D = CustomerData;
    CustomerData customer;
    customer.ragSociale = FillField(&D::ragSociale, u"WÆÀMÈŒÌWÒÙÉÇ");
    customer.estensione = FillField(&D::estensione, u"ŒWÙÆMÀWÌÈÒÑW");
    customer.indirizzo = FillField(&D::indirizzo, u"WÀWÆMÈŒW ÙWÌÒ ");
    customer.citta = FillField(&D::citta, u"WÆÀ'ŒÈWMÙ");
    customer.cap = FillField(&D::cap, u"40121");
    customer.provincia = FillField(&D::provincia, u"ÆW");
    customer.piva = FillField(&D::piva, u"WM");
    customer.email =
        FillField(&D::email, u"WÀ@MÆWÈŒ%W").left(CustomerFieldOf(&D::email).input.maxLength - 7) +
        u"@WÆM.IT";
    customer.tel = FillField(&D::tel, u"0");
    customer.fax = FillField(&D::fax, u"8");
    customer.codCli = FillField(&D::codCli, u"WM");
    return customer;
}

// Ten selected keys, one for each of the catalogue's ten longest titles, as the summary lists them.
inline QStringList LongestKeyLines() {
    std::vector<KeyEntry> keys;
    for (const QString& code : ProductCodeList()) {
        keys.push_back({QString(), code, TitleForCode(code), true});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const KeyEntry& a, const KeyEntry& b) {
        return a.title.size() > b.title.size();
    });
    keys.resize(10);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i].number = QStringLiteral("99999%1").arg(i);
    }
    return KeySummaryLines(keys);
}

}  // namespace orivreg::testing
