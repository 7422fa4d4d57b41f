/*
 * Polls every 100 ms for the active modal widget and times each newly seen one; once it has stayed
 * open for the patience, records its title (plus the message-box text) and rejects a QDialog or
 * closes any other widget.
 */
#include "support/ModalWatchdog.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace orivreg::testing {

ModalWatchdog::ModalWatchdog(std::chrono::milliseconds patience, QObject* parent)
    : QObject(parent), m_patience(patience) {
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &ModalWatchdog::Check);
    m_timer.start();
}

void ModalWatchdog::Check() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
        m_open = nullptr;
        return;
    }
    // A different modal restarts the clock; the QPointer becomes null if the dialog is destroyed.
    if (modal != m_open) {
        m_open = modal;
        m_openFor.start();
    }
    if (m_openFor.elapsed() < m_patience.count()) {
        return;
    }
    QString description = modal->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        description += QStringLiteral(": ") + box->text();
    }
    m_closed << description;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
}

}  // namespace orivreg::testing
