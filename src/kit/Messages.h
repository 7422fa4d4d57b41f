#pragma once

#include "platform/MessageBox.h"

#include <QString>

namespace orivreg {

// The title of every message box, and the first words of the window's caption.
inline constexpr char16_t kMessageTitle[] = u"Registrazione nuovo utente";

// The one way the program speaks to the user: an empty prompt shows nothing and answers 0.
// The help file and context are accepted for the callers' sake; no help is offered.
int ShowMessage(MessageBoxService& messages, const QString& prompt, int styleCode,
                const QString& title = QString::fromUtf16(kMessageTitle),
                const QString& helpFile = {}, int helpContext = 0);

}  // namespace orivreg
