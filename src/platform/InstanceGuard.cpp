#include "platform/InstanceGuard.h"

#include "platform/InstanceLock.h"
#include "platform/LocalSocket.h"
#include "platform/RuntimeDirectory.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace orivreg {
namespace {

const QByteArray kComeForward = QByteArrayLiteral("come-forward\n");
// The running instance may still be building its window when the second start arrives.
constexpr int kReachRunningInstanceMs = 3000;

}  // namespace

QtInstanceGuard::QtInstanceGuard(QString directory) : m_directory(std::move(directory)) {}

QtInstanceGuard::~QtInstanceGuard() {
    delete m_listener.data();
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
    // The directory is the user's alone, so the socket needs no access rights of its own; the
    // lock says that a socket file already there is one a crashed run left.
    m_listener = new LocalListener(
        [this](const QByteArray& line) {
            if (line == kComeForward && m_onLaterStart) {
                m_onLaterStart();
            }
        },
        QCoreApplication::instance());
    if (!m_listener->Listen(socketPath())) {
        delete m_listener.data();
    }
}

bool QtInstanceGuard::AskRunningInstanceForward() {
    if (m_directory.isEmpty()) {
        return false;
    }
    // The running instance hangs up once it has come forward.
    return SendAndAwaitHangUp(socketPath(), kComeForward, QDeadlineTimer(kReachRunningInstanceMs));
}

}  // namespace orivreg
