#include "kit/Messages.h"

namespace orivreg {

int ShowMessage(MessageBoxService& messages, const QString& prompt, int styleCode,
                const QString& title, const QString& /*helpFile*/, int /*helpContext*/) {
    if (prompt.isEmpty()) {
        return answer::kNothingShown;
    }
    return messages.Show(prompt, styleCode, title);
}

}  // namespace orivreg
