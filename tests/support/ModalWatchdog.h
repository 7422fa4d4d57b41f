#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <chrono>

class QWidget;

namespace orivreg::testing {

// Closes any real modal dialog that a test leaves open, so the test fails instead of hanging.
// A test that answers real dialogs itself gives them some patience: a dialog is closed only once
// it has stayed open that long.
class ModalWatchdog : public QObject {
    Q_OBJECT
public:
    explicit ModalWatchdog(std::chrono::milliseconds patience = std::chrono::milliseconds(0),
                           QObject* parent = nullptr);

    // Titles and texts of the dialogs it had to close.
    const QStringList& closedDialogs() const { return m_closed; }

private:
    void Check();

    std::chrono::milliseconds m_patience;
    QTimer m_timer;
    QPointer<QWidget> m_open;
    QElapsedTimer m_openFor;
    QStringList m_closed;
};

}  // namespace orivreg::testing
