#pragma once

#include "rules/CustomerData.h"
#include "rules/CustomerFieldTable.h"

#include <array>

class QLabel;

namespace orivreg {

class CustomerField;

// The eleven text boxes of the customer data page and their labels, element i belonging to
// row i of the customer field table.
struct CustomerFields {
    std::array<CustomerField*, kCustomerFieldCount> boxes{};
    std::array<QLabel*, kCustomerFieldCount> labels{};

    // The box of the field whose value is kept in text, and its label.
    CustomerField* Box(QString CustomerData::*text) const;
    QLabel* Label(QString CustomerData::*text) const;

    // Their texts as they stand now.
    CustomerData Texts() const;
};

}  // namespace orivreg
