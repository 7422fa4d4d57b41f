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
    // The button bar stands for its buttons: Enter and Space there press the one that leads on.
    bool focusOnButtonBar = false;
};

// The letters that act with Alt, as a wizard's mnemonics: A for Avanti, I for Indietro, E for
// Esci. The buttons announce them as their shortcuts.
struct AltKey {
    KeyAction action;
    Qt::Key key;
};
inline constexpr AltKey kAltKeys[] = {
    {KeyAction::Next, Qt::Key_A},
    {KeyAction::Back, Qt::Key_I},
    {KeyAction::Quit, Qt::Key_E},
};

// What the window does with a key pressed with the modifiers. Alt with the letter of a
// navigation button is that button, wherever the focus is; the click handler decides whether
// the button is there to act.
KeyAction ActionForKey(int key, const KeyContext& context,
                       Qt::KeyboardModifiers modifiers = Qt::NoModifier);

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

// Whether the control is one the arrows may step from: a picture, an image, or a line read only.
bool IsImageOrPictureBox(const QWidget* control);

}  // namespace orivreg
