/*
 * Maps a field's CustomerData member to its box and label through that member's row in the
 * customer field table, and reads every box's text back into a CustomerData.
 */
#include "customer/CustomerFields.h"

#include "customer/CustomerField.h"

#include <cstddef>

namespace orivreg {
namespace {

std::size_t IndexOf(QString CustomerData::*text) {
    const CustomerFieldTable& rows = CustomerFieldRows();
    // The row's offset from the start of the table is its index, and the same index picks the box
    // and the label.
    return static_cast<std::size_t>(&CustomerFieldOf(text) - rows.data());
}

}  // namespace

CustomerField* CustomerFields::Box(QString CustomerData::*text) const {
    return boxes[IndexOf(text)];
}

QLabel* CustomerFields::Label(QString CustomerData::*text) const {
    return labels[IndexOf(text)];
}

CustomerData CustomerFields::Texts() const {
    CustomerData data;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        data.*CustomerFieldRows()[i].text = boxes[i]->text();
    }
    return data;
}

}  // namespace orivreg
