#pragma once

#include "rules/CustomerData.h"
#include "rules/FieldRules.h"
#include "rules/InputRules.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

namespace orivreg {

// Whether the customer must fill a field before going on.
enum class FieldNeed {
    Optional,
    Required,
    // One field of the pair (e-mail and telephone) is enough.
    EitherOfPair,
};

// Where the summary shows a field's value: on which of its lines, in which order, and the text
// around it, shown only with the value.
struct SummaryPlace {
    int line = 0;  // company, tax number, address, contacts
    // Where the value comes among the eleven on the summary, from 0.
    int position = 0;
    QStringView before;
    QStringView after;
};

inline constexpr int kSummaryLineCount = 4;

// Everything that belongs to one customer field, wherever the field appears: the value it
// fills, the page's text box and label, whether it must be filled, what the user may type, the
// format checked when the field is left, and how the summary, the registration request and
// the printed card show it.
struct CustomerFieldRow {
    QString CustomerData::*text;
    // The page's text box; its label is named after it (txtCAP, lblCAP).
    QStringView control;
    // The label's caption; a "(*)" marks a field that must be filled.
    QStringView caption;
    FieldNeed need = FieldNeed::Optional;
    InputRule input;
    // The rule the value must keep when the user leaves the field, if any.
    std::optional<FormatRule> format;
    // The parameter of the registration request, with the "&" and "=" around its name.
    QStringView queryKey;
    // Where the parameter comes among the eleven, from 0.
    int queryPosition = 0;
    // The top of the field's row on the printed card, in twips; the rows run top to bottom.
    double cardTopTwips = 0;
    SummaryPlace summary;
    // The check that questions a value the format takes, if any.
    std::optional<DoubtRule> doubt;
};

inline constexpr int kCustomerFieldCount = 11;
using CustomerFieldTable = std::array<CustomerFieldRow, kCustomerFieldCount>;
using CustomerFieldOrder = std::array<const CustomerFieldRow*, kCustomerFieldCount>;

// The customer fields in the order the page shows them and the Tab key visits them.
const CustomerFieldTable& CustomerFieldRows();

// The same rows in the order of the registration request's parameters.
const CustomerFieldOrder& CustomerFieldsInQueryOrder();
// The same rows from the top of the printed card down.
const CustomerFieldOrder& CustomerFieldsOnCard();
// The same rows in the order the summary shows their values.
const CustomerFieldOrder& CustomerFieldsOnSummary();

// The fields that a missing-field message names: the first required field left empty, in
// page order; with every required field filled, both fields of the pair when neither is;
// none when nothing is missing. Only the empty text is empty: blanks fill a field.
std::vector<const CustomerFieldRow*> MissingMandatoryFields(const CustomerData& data);

// The row of the field whose value is kept in text.
const CustomerFieldRow& CustomerFieldOf(QString CustomerData::*text);

// The name of a field's label: "lbl" and the box's name without its kind prefix.
QString LabelNameOf(const CustomerFieldRow& row);

}  // namespace orivreg
