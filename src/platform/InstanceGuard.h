#pragma once

#include <QLockFile>
#include <QString>

namespace orivreg {

// Keeps a second copy of the program from starting while one runs. The lock file lives in the
// user's runtime directory; a lock left behind by a crashed or killed run names a process that
// no longer exists and is taken over at once.
class InstanceGuard {
public:
    explicit InstanceGuard(const QString& lockFilePath = DefaultLockFilePath());

    // True when this process now holds the lock, for the rest of its life.
    bool TryAcquire();

    static QString DefaultLockFilePath();

private:
    QLockFile m_lock;
};

}  // namespace orivreg
