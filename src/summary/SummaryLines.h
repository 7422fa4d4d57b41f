#pragma once

#include "rules/CustomerData.h"
#include "rules/KeyEntry.h"

#include <QColor>
#include <QString>

#include <array>

namespace orivreg {

// The four customer lines of the summary: company, person and code; VAT number or fiscal
// code; address; telephone, fax and e-mail. Only an empty text counts as missing: blanks are
// shown as they were typed. Each value is isolated (IsolatedText), so that its direction cannot
// reach the rest of its line.
std::array<QString, 4> CustomerSummaryLines(const CustomerData& customer);

// Line i of a striped list: light grey for even lines, white for odd ones. The space below the
// last line takes the colour the next line would have.
QColor StripeColour(int lineIndex);

// The tallest height not above available that holds whole lines.
int WholeLinesHeight(int available, int lineHeight);

// The scroll bar's maximum for lineCount lines in a list listHeight high: the lines that do
// not fit, halves rounded to even.
int ScrollMaximum(int lineCount, int listHeight, int lineHeight);

}  // namespace orivreg
