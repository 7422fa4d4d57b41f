#include "kit/Messages.h"

namespace orivreg {

Answer ShowMessage(MessageBoxService& messages, const QString& prompt, MessageStyle style,
                   const QString& title, const QString& /*helpFile*/, int /*helpContext*/) {
    if (prompt.isEmpty()) {
        return Answer::NothingShown;
    }
    return messages.Show(prompt, style, title);
}

}  // namespace orivreg
