#include "submit/RegistrationUrl.h"

#include "submit/QueryEscaping.h"

#include <array>

namespace orivreg {
namespace {

struct QueryField {
    QLatin1StringView key;
    QString CustomerData::*text;
};

// The order in which the registration script reads the fields.
const std::array kQueryFields{
    QueryField{QLatin1StringView("&RAGSOCIALE="), &CustomerData::ragSociale},
    QueryField{QLatin1StringView("&ESTENSIONE="), &CustomerData::estensione},
    QueryField{QLatin1StringView("&COD_INTERL="), &CustomerData::codCli},
    QueryField{QLatin1StringView("&E_MAIL="), &CustomerData::email},
    QueryField{QLatin1StringView("&INDIRIZZO="), &CustomerData::indirizzo},
    QueryField{QLatin1StringView("&CAP="), &CustomerData::cap},
    QueryField{QLatin1StringView("&CITTA="), &CustomerData::citta},
    QueryField{QLatin1StringView("&PROVINCIA="), &CustomerData::provincia},
    QueryField{QLatin1StringView("&TELEFONO="), &CustomerData::tel},
    QueryField{QLatin1StringView("&FAX="), &CustomerData::fax},
    QueryField{QLatin1StringView("&PI="), &CustomerData::piva},
};

}  // namespace

SelectedKeys GatherSelectedKeys(const std::vector<KeyEntry>& entries) {
    SelectedKeys keys;
    for (const KeyEntry& entry : entries) {
        if (entry.selected) {
            keys.identifiers << entry.Identifier();
            keys.productCodes << entry.productCode;
        }
    }
    return keys;
}

QString BuildRegistrationUrl(const QString& siteAddress, const SelectedKeys& keys,
                             const CustomerData& customer) {
    // The landing page receives, as its own query, the complete address of the registration
    // script with the request.
    QString url = siteAddress + u"/home.htm?" + siteAddress + u"/asp/OrivReg/index.asp?";
    for (qsizetype k = 0; k < keys.identifiers.size(); ++k) {
        if (k > 0) {
            url += u'&';
        }
        url += u'C' + QString::number(k) + u'=' + keys.identifiers.at(k);
    }
    for (qsizetype k = 0; k < keys.productCodes.size(); ++k) {
        url += u"&AC" + QString::number(k) + u'=' + keys.productCodes.at(k);
    }
    for (const QueryField& field : kQueryFields) {
        url += field.key + EscapeQueryValue(customer.*field.text);
    }
    return url;
}

}  // namespace orivreg
