/*
 * Turns the selected key entries into two parallel lists and builds the address that carries the
 * registration request to the publisher's site.
 */
#include "submit/RegistrationUrl.h"

#include "rules/CustomerFieldTable.h"
#include "submit/QueryEscaping.h"

namespace orivreg {

// Identifier and product code are appended together, keeping index k of both lists on the same
// entry.
SelectedKeys GatherKeys(const std::vector<KeyEntry>& selected) {
    SelectedKeys keys;
    for (const KeyEntry& entry : selected) {
        keys.identifiers << entry.Identifier();
        keys.productCodes << entry.productCode;
    }
    return keys;
}

QString BuildRegistrationUrl(const QString& siteAddress, const SelectedKeys& keys,
                             const CustomerData& customer) {
    // The landing page receives, as its own query, the complete address of the registration
    // script with the request.
    QString url = siteAddress + u"/home.htm?" + siteAddress + u"/asp/OrivReg/index.asp?";
    // Only the second identifier onward gets a leading "&", so two keys give C0=…&C1=…; the AC
    // entries always start with "&".
    for (qsizetype k = 0; k < keys.identifiers.size(); ++k) {
        if (k > 0) {
            url += u'&';
        }
        url += u'C' + QString::number(k) + u'=' + keys.identifiers.at(k);
    }
    for (qsizetype k = 0; k < keys.productCodes.size(); ++k) {
        url += u"&AC" + QString::number(k) + u'=' + keys.productCodes.at(k);
    }
    for (const CustomerFieldRow* field : CustomerFieldsInQueryOrder()) {
        // Each field's query key is appended as it stands, before its escaped value, so any
        // separator has to be part of that key.
        url += field->queryKey + EscapeQueryValue(customer.*field->text);
    }
    return url;
}

}  // namespace orivreg
