#pragma once

#include <QString>

namespace orivreg {

// A typed value as it is shown within a longer line: when it holds right-to-left letters or
// direction controls, it is wrapped in FIRST STRONG ISOLATE ... POP DIRECTIONAL ISOLATE, so that
// an override pasted into one field cannot reverse what follows it on the line. A stray pop
// inside the value is dropped and isolates it leaves open are closed, so the wrapping always
// matches. Any other value is returned as it is.
QString IsolatedText(const QString& value);

}  // namespace orivreg
