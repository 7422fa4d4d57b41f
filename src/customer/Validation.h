#pragma once

#include "rules/CustomerData.h"

#include <QString>

#include <functional>

namespace orivreg {

struct CustomerFields;

// "È necessario compilare il campo %CAMPO%." with the field text in place of %CAMPO%.
QString MissingFieldMessage(const QString& fieldText);
// How a message names one field: its caption in double quotes.
QString QuotedCaption(const QString& caption);
// How a message names a pair of fields: "first" o "second".
QString EitherCaption(const QString& first, const QString& second);

// Whether every mandatory field is filled (see MissingMandatoryFields). On the first that is
// not, tells the user when asked (naming the field by its label's caption, or both fields of
// the pair) and puts the focus in it.
bool CheckMandatoryFields(const CustomerFields& fields, bool tellUser,
                          const std::function<void(const QString&)>& tell);

}  // namespace orivreg
