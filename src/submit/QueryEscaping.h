#pragma once

#include <QString>

namespace orivreg {

// A customer's text made safe as a value in the registration URL's query: the characters that
// would end the value or change the URL's meaning, and the ASCII control characters, become
// percent escapes. Blanks and accented letters pass unchanged; the browser encodes them.
QString EscapeQueryValue(const QString& text);

}  // namespace orivreg
