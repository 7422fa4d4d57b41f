#pragma once

#include "platform/MessageBox.h"

#include <QString>

namespace orivreg {

// The title of every message box, and the first words of the window's caption.
inline constexpr char16_t kMessageTitle[] = u"Registrazione nuovo utente";

// The one way the program speaks to the user: an empty prompt shows nothing and answers
// NothingShown. The help file and context are accepted for the callers' sake; no help is offered.
Answer ShowMessage(MessageBoxService& messages, const QString& prompt, MessageStyle style,
                   const QString& title = QString::fromUtf16(kMessageTitle),
                   const QString& helpFile = {}, int helpContext = 0);

// A message that hands the user an address: shown whole and selectable below the prompt, with
// a button that copies it.
Answer ShowMessageWithAddress(MessageBoxService& messages, const QString& prompt,
                              MessageStyle style, const QString& address);

// A message with a second paragraph that says what it is about.
Answer ShowMessageWithDetail(MessageBoxService& messages, const QString& prompt, MessageStyle style,
                             const QString& detail);

}  // namespace orivreg
