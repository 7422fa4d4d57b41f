#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace orivreg {

class InstanceLock;
class LocalListener;

struct InstanceClaim {
    enum class Outcome {
        Claimed,              // this start is the one that runs
        AnotherInstanceRuns,  // a running copy of the program, of this user, holds the lock
        Unguarded,            // no lock could be had: run anyway, `problem` says why
    };
    Outcome outcome = Outcome::Claimed;
    QString problem;
};

// Keeps a second copy of the program from starting while one runs, and lets the second start
// ask the running one to come forward.
class InstanceGuard {
public:
    virtual ~InstanceGuard() = default;

    virtual InstanceClaim Claim() = 0;
    // Once claimed: `onLaterStart` runs, on this thread, each time a later start asks.
    virtual void ListenForLaterStarts(std::function<void()> onLaterStart) = 0;
    // For a start that found another instance: asks it to come forward, waiting a bounded
    // time; false when it could not be reached.
    virtual bool AskRunningInstanceForward() = 0;
};

// The lock file and the local socket beside it, in the user's private runtime directory.
class QtInstanceGuard final : public InstanceGuard {
public:
    // An empty directory means the user's private runtime directory.
    explicit QtInstanceGuard(QString directory = {});
    ~QtInstanceGuard() override;

    InstanceClaim Claim() override;
    void ListenForLaterStarts(std::function<void()> onLaterStart) override;
    bool AskRunningInstanceForward() override;

    // Where the lock and the socket are, once Claim has chosen; empty when nowhere.
    QString lockFilePath() const;
    QString socketPath() const;

private:
    QString m_directory;
    std::unique_ptr<InstanceLock> m_lock;
    // A child of the application, which may end before the guard does.
    QPointer<LocalListener> m_listener;
    std::function<void()> m_onLaterStart;
};

}  // namespace orivreg
