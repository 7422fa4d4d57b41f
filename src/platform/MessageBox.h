#pragma once

#include "platform/FreshInput.h"

#include <QString>

class QMessageBox;

namespace orivreg {

// The buttons a message box offers.
enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };

// The picture beside a message.
enum class Icon { None, Critical, Question, Exclamation, Information };

// How a message box looks: its buttons and its picture.
struct MessageStyle {
    // A box with only buttons has no picture.
    constexpr MessageStyle(Buttons buttons = Buttons::Ok, Icon icon = Icon::None)  // NOLINT
        : buttons(buttons), icon(icon) {}

    Buttons buttons;
    Icon icon;

    friend bool operator==(const MessageStyle&, const MessageStyle&) = default;
};

constexpr MessageStyle operator|(Buttons buttons, Icon icon) {
    return {buttons, icon};
}

// The button that closed a message box; NothingShown when no box was shown.
enum class Answer { NothingShown, Ok, Cancel, Abort, Retry, Ignore, Yes, No };

// The platform's modal message box.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows the box modally and returns the button that closed it.
    virtual Answer Show(const QString& prompt, MessageStyle style, const QString& title) = 0;
    // The same box with an address below the prompt, whole and selectable, and a button that
    // copies it to the clipboard without closing the box.
    virtual Answer ShowWithAddress(const QString& prompt, MessageStyle style, const QString& title,
                                   const QString& address) = 0;
    // The same box with a second paragraph under the prompt: what the prompt is about.
    virtual Answer ShowWithDetail(const QString& prompt, MessageStyle style, const QString& title,
                                  const QString& detail) = 0;
};

// Shows a real QMessageBox over the active window; its buttons speak the language of the
// translations that the application has loaded. Every box takes only the key and mouse presses
// that began while it was on screen (see FreshInputFilter). Create it after the application.
class QtMessageBoxService final : public MessageBoxService {
public:
    QtMessageBoxService();
    Answer Show(const QString& prompt, MessageStyle style, const QString& title) override;
    Answer ShowWithAddress(const QString& prompt, MessageStyle style, const QString& title,
                           const QString& address) override;
    Answer ShowWithDetail(const QString& prompt, MessageStyle style, const QString& title,
                          const QString& detail) override;

private:
    Answer Run(QMessageBox& box, MessageStyle style);

    InputTimeline m_timeline;
};

}  // namespace orivreg
