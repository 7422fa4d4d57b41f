#include "platform/InstanceGuard.h"

#include "platform/InstanceLock.h"
#include "platform/RuntimeDirectory.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <optional>

namespace orivreg {
namespace {

const QByteArray kComeForward = QByteArrayLiteral("come-forward\n");
// The running instance may still be building its window when the second start arrives.
constexpr int kReachRunningInstanceMs = 3000;

}  // namespace

QtInstanceGuard::QtInstanceGuard(QString directory) : m_directory(std::move(directory)) {}

QtInstanceGuard::~QtInstanceGuard() {
    delete m_server.data();
}

QString QtInstanceGuard::lockFilePath() const {
    return m_directory.isEmpty() ? QString() : m_directory + QStringLiteral("/orivreg.lock");
}

QString QtInstanceGuard::socketPath() const {
    return m_directory.isEmpty() ? QString() : m_directory + QStringLiteral("/orivreg.socket");
}

InstanceClaim QtInstanceGuard::Claim() {
    QString problem;
    if (m_directory.isEmpty()) {
        m_directory = PrivateRuntimeDirectory(&problem);
    } else if (!IsPrivateDirectory(m_directory, &problem)) {
        m_directory.clear();
    }
    if (m_directory.isEmpty()) {
        return {InstanceClaim::Outcome::Unguarded, problem};
    }
    m_lock = std::make_unique<InstanceLock>(lockFilePath());
    switch (m_lock->Acquire()) {
        case LockOutcome::Held:
            return {InstanceClaim::Outcome::Claimed, {}};
        case LockOutcome::HeldByRunningInstance:
            m_lock.reset();
            return {InstanceClaim::Outcome::AnotherInstanceRuns, {}};
        case LockOutcome::Unavailable:
            break;
    }
    problem = m_lock->problem();
    m_lock.reset();
    return {InstanceClaim::Outcome::Unguarded, problem};
}

void QtInstanceGuard::ListenForLaterStarts(std::function<void()> onLaterStart) {
    if (!m_lock) {
        // Without the lock the socket may be another instance's.
        return;
    }
    m_onLaterStart = std::move(onLaterStart);
    // The directory is the user's alone, so the socket needs no access options of its own.
    m_server = new QLocalServer(QCoreApplication::instance());
    // A socket file left by a run that crashed; the lock says no one else listens on it.
    QLocalServer::removeServer(socketPath());
    if (!m_server->listen(socketPath())) {
        delete m_server.data();
        return;
    }
    QLocalServer* server = m_server.data();
    QObject::connect(server, &QLocalServer::newConnection, server, [this, server] {
        while (QLocalSocket* caller = server->nextPendingConnection()) {
            QObject::connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
            QObject::connect(caller, &QLocalSocket::readyRead, caller, [this, caller] {
                if (!caller->canReadLine() && caller->bytesAvailable() < kComeForward.size()) {
                    return;
                }
                if (caller->readLine(64) == kComeForward && m_onLaterStart) {
                    m_onLaterStart();
                }
                caller->disconnectFromServer();
            });
        }
    });
}

bool QtInstanceGuard::AskRunningInstanceForward() {
    if (m_directory.isEmpty()) {
        return false;
    }
    // The socket needs an event dispatcher; this start has no application of its own yet.
    std::optional<QCoreApplication> application;
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "orivreg";
        static char* argv[] = {name, nullptr};
        application.emplace(argc, argv);
    }
    const QDeadlineTimer deadline(kReachRunningInstanceMs);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(int(deadline.remainingTime()))) {
            break;
        }
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(50);
    }
    socket.write(kComeForward);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime()))) {
        return false;
    }
    // The running instance closes the connection once it has come forward.
    return socket.state() == QLocalSocket::UnconnectedState ||
           socket.waitForDisconnected(int(deadline.remainingTime()));
}

}  // namespace orivreg
