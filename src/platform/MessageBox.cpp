#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace orivreg {
namespace {

QMessageBox::StandardButtons ButtonsFor(Buttons buttons) {
    switch (buttons) {
        case Buttons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::AbortRetryIgnore:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        case Buttons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Buttons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case Buttons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
        default:
            return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconFor(Icon icon) {
    switch (icon) {
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Information:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

Answer AnswerFor(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        case QMessageBox::Abort:
            return Answer::Abort;
        case QMessageBox::Retry:
            return Answer::Retry;
        case QMessageBox::Ignore:
            return Answer::Ignore;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

// The window a message belongs to. Where the window system gives the program no active window
// (a Wayland compositor without a keyboard, or while another program has the focus) it is the
// program's own visible window, so that the box is still a modal dialog of it.
QWidget* DialogParent() {
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace

QtMessageBoxService::QtMessageBoxService() {
    if (qApp) {
        qApp->installEventFilter(&m_timeline);
    }
}

Answer QtMessageBoxService::Show(const QString& prompt, MessageStyle style, const QString& title) {
    QMessageBox box(IconFor(style.icon), title, prompt, ButtonsFor(style.buttons), DialogParent());
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    FreshInputFilter freshInput(box, m_timeline.Latest());
    qApp->installEventFilter(&freshInput);
    box.exec();
    qApp->removeEventFilter(&freshInput);
    const auto clicked = box.standardButton(box.clickedButton());
    // Closed with Escape or the close box: a question counts as No, a notice as read.
    if (clicked == QMessageBox::NoButton) {
        switch (style.buttons) {
            case Buttons::YesNo:
                return Answer::No;
            case Buttons::Ok:
                return Answer::Ok;
            default:
                return Answer::Cancel;
        }
    }
    return AnswerFor(clicked);
}

}  // namespace orivreg
