/*
 * Each function returns Answer::NothingShown for an empty prompt without calling the service.
 * Otherwise it passes the prompt and style straight to MessageBoxService, under the given title or
 * the fixed program title.
 */
#include "kit/Messages.h"

namespace orivreg {

Answer ShowMessage(MessageBoxService& messages, const QString& prompt, MessageStyle style,
                   const QString& title, const QString& /*helpFile*/, int /*helpContext*/) {
    if (prompt.isEmpty()) {
        return Answer::NothingShown;
    }
    return messages.Show(prompt, style, title);
}

Answer ShowMessageWithAddress(MessageBoxService& messages, const QString& prompt,
                              MessageStyle style, const QString& address) {
    if (prompt.isEmpty()) {
        return Answer::NothingShown;
    }
    // kMessageTitle is a UTF-16 literal, so it becomes a QString on each call.
    return messages.ShowWithAddress(prompt, style, QString::fromUtf16(kMessageTitle), address);
}

Answer ShowMessageWithDetail(MessageBoxService& messages, const QString& prompt, MessageStyle style,
                             const QString& detail) {
    if (prompt.isEmpty()) {
        return Answer::NothingShown;
    }
    return messages.ShowWithDetail(prompt, style, QString::fromUtf16(kMessageTitle), detail);
}

}  // namespace orivreg
