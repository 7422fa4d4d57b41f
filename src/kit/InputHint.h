#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace orivreg {

// A short word at a control, said without a modal box: what it did not take, or what it has just
// done. A tooltip-like note just below the control, which screen readers meet as a notification
// and read out the moment it shows. It goes when the user types on or leaves the control, or
// after a few seconds. One window shows one hint at a time.
class InputHint final : public QLabel {
    Q_OBJECT
public:
    enum class Lasting {
        AFewSeconds,   // until a key, the focus leaving or a few seconds, whichever comes first
        WhileFocused,  // a text to read at leisure: until the focus leaves the control
    };

    // Shows the hint at the control, in place of any other hint of its window.
    static void Show(QWidget& at, const QString& text, Lasting lasting = Lasting::AFewSeconds);
    // Shows the hint once the control's window is active again: given as a message box closes,
    // it would otherwise be cut short by the screen reader reading the window coming back.
    static void ShowWhenActive(QWidget& at, const QString& text);
    // The hint on show in the control's window, if any.
    static InputHint* Current(const QWidget& in);

    QWidget* Target() const { return m_target; }
    void Dismiss();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit InputHint(QWidget& window);
    void ShowAt(QWidget& at, const QString& text, Lasting lasting);
    void Release();

    QPointer<QWidget> m_target;
    Lasting m_lasting = Lasting::AFewSeconds;
    QTimer m_timeout;
};

}  // namespace orivreg
