#pragma once

#include "rules/CustomerData.h"
#include "rules/KeyEntry.h"

#include <QString>

#include <functional>
#include <vector>

namespace orivreg {

enum class RegistrationKind { None, OnLine, Fax };

// Everything the wizard registers, as the pages hold it at the moment it is read.
struct RegistrationData {
    // The selected entries of the key list, in list order: all that the summary, the card and
    // the address show of the keys.
    std::vector<KeyEntry> keys;
    CustomerData customer;
    RegistrationKind kind = RegistrationKind::None;
    QString kindCaption;  // the chosen kind as the registration type page names it
    // The fax card goes into a PDF file instead of to a printer: there was none when the
    // registration type page was last shown, and the page said so.
    bool cardToFile = false;
};

// Reads the data from where they stand when called.
using RegistrationSource = std::function<RegistrationData()>;

}  // namespace orivreg
