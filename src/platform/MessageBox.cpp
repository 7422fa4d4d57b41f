#include "platform/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace orivreg {
namespace {

// The address field's size, in average characters and lines.
constexpr int kAddressColumns = 60;
constexpr int kAddressLines = 5;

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
    return Run(box, style);
}

Answer QtMessageBoxService::ShowWithDetail(const QString& prompt, MessageStyle style,
                                           const QString& title, const QString& detail) {
    QMessageBox box(IconFor(style.icon), title, prompt, ButtonsFor(style.buttons), DialogParent());
    box.setInformativeText(detail);
    return Run(box, style);
}

Answer QtMessageBoxService::ShowWithAddress(const QString& prompt, MessageStyle style,
                                            const QString& title, const QString& address) {
    QMessageBox box(IconFor(style.icon), title, prompt, ButtonsFor(style.buttons), DialogParent());
    // An address has no blanks to wrap at: a field of a few lines shows it whole, breaking it
    // anywhere, and lets the user select it as it is.
    auto* field = new QPlainTextEdit(address, &box);
    field->setObjectName(QStringLiteral("MessageAddress"));
    field->setReadOnly(true);
    field->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    field->setWordWrapMode(QTextOption::WrapAnywhere);
    field->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * kAddressColumns);
    field->setFixedHeight(field->fontMetrics().lineSpacing() * kAddressLines +
                          2 * field->frameWidth() + 8);
    field->setAccessibleName(QStringLiteral("Indirizzo"));
    // A button of the box would close it; this one only copies.
    auto* copy = new QPushButton(QStringLiteral("Copia indirizzo"), &box);
    copy->setObjectName(QStringLiteral("CopyAddress"));
    copy->setAutoDefault(false);
    QObject::connect(copy, &QPushButton::clicked, &box,
                     [address] { QGuiApplication::clipboard()->setText(address); });
    // The box's own rows end with its buttons: the address and its button take their row, and
    // the buttons move down under them.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* buttons = box.findChild<QDialogButtonBox*>();
    auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (grid && buttons && text) {
        // Under the prompt, in its column.
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(grid->indexOf(text), &row, &column, &rowSpan, &columnSpan);
        const int buttonRow = grid->rowCount() - 1;
        const int columns = grid->columnCount();
        grid->removeWidget(buttons);
        grid->addWidget(field, buttonRow, column, 1, columns - column);
        grid->addWidget(copy, buttonRow + 1, column, 1, columns - column, Qt::AlignLeft);
        grid->addWidget(buttons, buttonRow + 2, 0, 1, columns);
    }
    return Run(box, style);
}

Answer QtMessageBoxService::Run(QMessageBox& box, MessageStyle style) {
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
