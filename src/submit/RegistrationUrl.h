#pragma once

#include "rules/CustomerData.h"
#include "rules/KeyEntry.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace orivreg {

// The selected keys as the registration script takes them: entry k of both lists belongs to
// the k-th selected key.
struct SelectedKeys {
    QStringList identifiers;
    QStringList productCodes;
};

// The parameters of the selected entries, given in list order.
SelectedKeys GatherKeys(const std::vector<KeyEntry>& selected);

// The address that opens the publisher's landing page with the registration request as its
// query: C0.. (key identifiers), AC0.. (product codes), then the eleven customer fields, each
// escaped. Identifiers and codes come from the catalogue and are sent as they are.
QString BuildRegistrationUrl(const QString& siteAddress, const SelectedKeys& keys,
                             const CustomerData& customer);

}  // namespace orivreg
