#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QCursor>
#include <QFrame>
#include <QString>
#include <QVariant>

class QIcon;

// The kinds of control the window is made of, beyond Qt's own labels, text boxes, option
// buttons, combo boxes and scroll bars.
namespace orivreg {

// Picture files of the program.
namespace picture {
inline constexpr char kLogo[] = ":/images/logo.svg";
inline constexpr char kTitleStrip[] = ":/images/title-strip.svg";
inline constexpr char kHeading[] = ":/images/heading.svg";
inline constexpr char kStepTodo[] = ":/images/step-todo.svg";
inline constexpr char kStepDone[] = ":/images/step-done.svg";
inline constexpr char kBack[] = ":/images/button-back.svg";
inline constexpr char kNext[] = ":/images/button-next.svg";
inline constexpr char kComplete[] = ":/images/button-complete.svg";
inline constexpr char kQuit[] = ":/images/button-quit.svg";
inline constexpr char kAddKey[] = ":/images/add-key.svg";
inline constexpr char kDeleteKey[] = ":/images/delete-key.svg";
inline constexpr char kPointer[] = ":/images/pointer.svg";
inline constexpr char kAppIcon[] = ":/icon/orivreg.svg";
}  // namespace picture

// The icon of a picture file, loaded once and shared.
const QIcon& PictureIcon(const QString& resourcePath);
// The natural size of a picture file in device-independent pixels.
QSize PictureSize(const QString& resourcePath);
// The custom mouse pointer, sharp at the screen's scale.
QCursor PointerCursor();

// objectName of element i of a control array: "name(i)".
QString ElementName(const QString& arrayName, int index);

// Whether a control is set to be shown, whatever its containers are: a hidden control does
// nothing, also when it is reached from the keyboard or the accessibility interface.
inline bool IsShown(const QWidget* control) {
    return control && !control->isHidden();
}

// The free text a control carries for the program (a step's page number, a key row's entry).
QString TagOf(const QObject* control);
void SetTag(QObject* control, const QString& tag);

// A picture container: a plain surface with a background colour that can hold other controls
// and, when it is a tab stop, take the keyboard focus itself.
class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(const QString& name, QWidget* parent = nullptr);

    void SetBackground(const QColor& color);
    QColor Background() const { return m_background; }
    // A picture drawn at its natural size from the top left corner (a strip, for instance).
    void SetPicture(const QString& resourcePath);
    QString Picture() const { return m_picture; }

Q_SIGNALS:
    void FocusEntered();
    void FocusLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QColor m_background;
    QString m_picture;
    // Drawn over the controls the box holds while it has the focus; made on the first focus.
    QWidget* m_focusRing = nullptr;
};

// An image: a picture shown at its natural size, which the user cannot act on.
class ImageBox : public QWidget {
    Q_OBJECT
public:
    explicit ImageBox(const QString& name, const QString& resourcePath = {},
                      QWidget* parent = nullptr);

    void SetPicture(const QString& resourcePath);
    // The picture's identity: the resource it was loaded from, empty when there is none.
    QString Picture() const { return m_picture; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_picture;
};

// An image that the user can press. It takes no keyboard focus; to accessibility tools it is a
// push button named by its tooltip.
class ImageButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ImageButton(const QString& name, const QString& resourcePath = {},
                         QWidget* parent = nullptr);

    void SetPicture(const QString& resourcePath);
    QString Picture() const { return m_picture; }
    // The pointer this button hands to others (the window's custom pointer lives on one button).
    void SetMouseIcon(const QCursor& cursor) { m_mouseIcon = cursor; }
    QCursor MouseIcon() const { return m_mouseIcon; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QString m_picture;
    QCursor m_mouseIcon;
};

}  // namespace orivreg
