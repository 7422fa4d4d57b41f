#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace orivreg {
namespace {

QMessageBox::StandardButtons ButtonsFor(int buttonSet) {
    switch (buttonSet) {
        case style::kOkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case style::kAbortRetryIgnore:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        case style::kYesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case style::kYesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case style::kRetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
        default:
            return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconFor(int icon) {
    switch (icon) {
        case style::kCritical:
            return QMessageBox::Critical;
        case style::kQuestion:
            return QMessageBox::Question;
        case style::kExclamation:
            return QMessageBox::Warning;
        case style::kInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

int AnswerFor(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Ok:
            return answer::kOk;
        case QMessageBox::Cancel:
            return answer::kCancel;
        case QMessageBox::Abort:
            return answer::kAbort;
        case QMessageBox::Retry:
            return answer::kRetry;
        case QMessageBox::Ignore:
            return answer::kIgnore;
        case QMessageBox::Yes:
            return answer::kYes;
        case QMessageBox::No:
            return answer::kNo;
        default:
            return answer::kCancel;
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

int QtMessageBoxService::Show(const QString& prompt, int styleCode, const QString& title) {
    QMessageBox box(IconFor(IconOf(styleCode)), title, prompt, ButtonsFor(ButtonSetOf(styleCode)),
                    DialogParent());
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
        switch (ButtonSetOf(styleCode)) {
            case style::kYesNo:
                return answer::kNo;
            case style::kOk:
                return answer::kOk;
            default:
                return answer::kCancel;
        }
    }
    return AnswerFor(clicked);
}

}  // namespace orivreg
