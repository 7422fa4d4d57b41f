#pragma once

#include "platform/LockRecord.h"

#include <QString>

namespace orivreg {

enum class LockOutcome {
    Held,                   // this process holds the lock until it ends
    HeldByRunningInstance,  // a running copy of this program, of this user, holds it
    Unavailable,            // no lock can be had here; problem() says why
};

// The instance lock: a kernel lock (flock) on a file in the user's private directory. The
// kernel drops it when its holder ends, however it ends, so a file left behind proves nothing:
// only a lock held right now by a running copy of this program, of this user, on this host,
// keeps another start out. Links, directories, files of other users and files that cannot be
// opened are taken away and the lock made anew.
class InstanceLock {
public:
    explicit InstanceLock(QString path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    LockOutcome Acquire();
    const QString& problem() const { return m_problem; }
    const QString& path() const { return m_path; }

    // This process as the lock file records it.
    static LockRecord ThisProcess();

private:
    enum class Step { Retry, Done };
    bool ClearTheWay();
    Step TryFile(LockOutcome* outcome);
    bool TakeHeldFile(int fd);
    bool RunningInstanceHolds(int fd, bool* nowFree) const;
    bool StillAtPath(int fd) const;
    LockOutcome Fail(const QString& problem);

    QString m_path;
    QByteArray m_nativePath;
    int m_fd = -1;
    QString m_problem;
};

}  // namespace orivreg
