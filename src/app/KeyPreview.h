#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace orivreg {

// What the window does with a key before the focused control sees it.
enum class KeyAction {
    PassOn,   // the focused control gets the key
    Swallow,  // nobody acts on it
    Quit,
    Back,
    Next,
    Complete,
};

// What the answer depends on, read at the moment of the key press.
struct KeyContext {
    // Arrows step only from an image or a picture container: elsewhere they move a caret or a
    // selection.
    bool focusOnImageOrPicture = false;
    bool backShown = false;
    bool nextShown = false;
    bool onLastStep = false;
    bool completeShown = false;
};

KeyAction ActionForKey(int key, const KeyContext& context);

// The window's keyboard shortcuts: sees every key press meant for one window once, before the
// focused control, and hands the shortcuts to `act`.
class KeyPreview final : public QObject {
    Q_OBJECT
public:
    KeyPreview(QWidget& window, std::function<KeyContext()> context,
               std::function<void(KeyAction)> act);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    std::function<KeyContext()> m_context;
    std::function<void(KeyAction)> m_act;
};

// Whether the control is one the arrows may step from.
bool IsImageOrPictureBox(const QWidget* control);

}  // namespace orivreg
