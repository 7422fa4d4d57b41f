#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace orivreg::testing {

// Closes any real modal dialog that a test leaves open, so the test fails instead of hanging.
class ModalWatchdog : public QObject {
    Q_OBJECT
public:
    explicit ModalWatchdog(QObject* parent = nullptr);

    // Titles and texts of the dialogs it had to close.
    const QStringList& closedDialogs() const { return m_closed; }

private:
    void Check();

    QTimer m_timer;
    QStringList m_closed;
};

}  // namespace orivreg::testing
