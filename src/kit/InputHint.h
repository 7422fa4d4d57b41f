#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace orivreg {

// A short word at a control about what it did not take, said without a modal box: a tooltip-like
// note just below the control, and the control's accessible description for the time it shows,
// which screen readers read out as it changes. It goes when the user types on or leaves the
// control, or after a few seconds. One window shows one hint at a time.
class InputHint final : public QLabel {
    Q_OBJECT
public:
    enum class Lasting {
        AFewSeconds,   // until a key, the focus leaving or a few seconds, whichever comes first
        WhileFocused,  // a text to read at leisure: until the focus leaves the control
    };

    // Shows the hint at the control, in place of any other hint of its window.
    static void Show(QWidget& at, const QString& text, Lasting lasting = Lasting::AFewSeconds);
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
    QString m_targetDescription;
    Lasting m_lasting = Lasting::AFewSeconds;
    QTimer m_timeout;
};

}  // namespace orivreg
