#pragma once

#include "platform/FreshInput.h"

#include <QString>

namespace orivreg {

// Style codes of a message box: one button-set code plus one icon code.
namespace style {
inline constexpr int kOk = 0;
inline constexpr int kOkCancel = 1;
inline constexpr int kAbortRetryIgnore = 2;
inline constexpr int kYesNoCancel = 3;
inline constexpr int kYesNo = 4;
inline constexpr int kRetryCancel = 5;
inline constexpr int kCritical = 16;
inline constexpr int kQuestion = 32;
inline constexpr int kExclamation = 48;
inline constexpr int kInformation = 64;
}  // namespace style

// The button that closed a message box.
namespace answer {
inline constexpr int kNothingShown = 0;
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kAbort = 3;
inline constexpr int kRetry = 4;
inline constexpr int kIgnore = 5;
inline constexpr int kYes = 6;
inline constexpr int kNo = 7;
}  // namespace answer

inline int ButtonSetOf(int styleCode) {
    return styleCode & 0x0F;
}
inline int IconOf(int styleCode) {
    return styleCode & 0x70;
}

// The platform's modal message box.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows the box modally and returns the answer code of the button that closed it.
    virtual int Show(const QString& prompt, int styleCode, const QString& title) = 0;
};

// Shows a real QMessageBox over the active window; its buttons speak the language of the
// translations that the application has loaded. Every box takes only the key and mouse presses
// that began while it was on screen (see FreshInputFilter). Create it after the application.
class QtMessageBoxService final : public MessageBoxService {
public:
    QtMessageBoxService();
    int Show(const QString& prompt, int styleCode, const QString& title) override;

private:
    InputTimeline m_timeline;
};

}  // namespace orivreg
