#include "platform/InstanceGuard.h"

#include <QDir>
#include <QStandardPaths>

namespace orivreg {

InstanceGuard::InstanceGuard(const QString& lockFilePath) : m_lock(lockFilePath) {
    // The lock is held for the whole run, however long: it never goes stale while we live.
    m_lock.setStaleLockTime(0);
}

bool InstanceGuard::TryAcquire() {
    return m_lock.tryLock(0);
}

QString InstanceGuard::DefaultLockFilePath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) {
        dir = QDir::tempPath();
    }
    return QDir(dir).filePath(QStringLiteral("orivreg.lock"));
}

}  // namespace orivreg
