#pragma once

// Input given through the X server the test runs on, with xdotool, as a user gives it: the
// events come from the server like a keyboard's and a mouse's, not from the toolkit's test
// functions.

#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace orivreg::testing {

inline bool Xdotool(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// Types the text into the window that has the keyboard, a key at a time.
inline bool TypeOnX(const QString& text) {
    return Xdotool({"type", "--clearmodifiers", "--delay", "30", "--", text});
}

// Presses keys by their X names ("Tab", "ctrl+v", "alt+a").
inline bool PressOnX(const QString& keys) {
    return Xdotool({"key", "--clearmodifiers", keys});
}

// Clicks a point of the control with a pointer button ("1" the first, "2" the middle).
inline bool ClickOnXAt(const QWidget& control, QPoint point, const QString& button = "1") {
    const QPoint at = control.mapToGlobal(point);
    return Xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())}) &&
           Xdotool({"click", button});
}

// Clicks the middle of the control with the first button.
inline bool ClickOnX(const QWidget& control) {
    return ClickOnXAt(control, control.rect().center());
}

}  // namespace orivreg::testing
