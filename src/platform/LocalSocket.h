#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include <functional>

class QSocketNotifier;

namespace orivreg {

// A Unix-domain stream socket listening at a path, served from the event loop. Each caller is
// heard for one line (up to kMaxLineBytes) and then hung up on; whatever else it sends is
// dropped. Plain system sockets: Qt Network would cost every start-up its libraries, and
// those of Kerberos and libproxy, for this one line.
class LocalListener final : public QObject {
public:
    static constexpr int kMaxLineBytes = 64;

    explicit LocalListener(std::function<void(const QByteArray& line)> onLine,
                           QObject* parent = nullptr);
    // Stops listening and takes the socket file away.
    ~LocalListener() override;
    LocalListener(const LocalListener&) = delete;
    LocalListener& operator=(const LocalListener&) = delete;

    // Listens at path, taking away whatever file a run that crashed left there; the caller
    // makes sure no one else listens on it. False when the socket could not be made.
    bool Listen(const QString& path);

    // Hands a caller's whole line (newline included) to the listener's owner.
    void Deliver(const QByteArray& line) const;

private:
    void AcceptCallers();

    std::function<void(const QByteArray&)> m_onLine;
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    QByteArray m_nativePath;
};

// Connects to the listener at path, sends message and waits for it to hang up: true when all
// of that happened before the deadline. A listener not (yet) there is tried again until then.
bool SendAndAwaitHangUp(const QString& path, const QByteArray& message,
                        const QDeadlineTimer& deadline);

}  // namespace orivreg
