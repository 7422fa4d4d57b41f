#pragma once

#include <QString>

namespace orivreg {

// A customer's text made safe as a value in the registration URL's query: the characters that
// would end the value or change the URL's meaning, those a URL may not hold raw (the blank
// included), and the ASCII control characters, become percent escapes. Letters, digits and
// every non-ASCII character pass unchanged; the browser encodes them.
QString EscapeQueryValue(const QString& text);

}  // namespace orivreg
