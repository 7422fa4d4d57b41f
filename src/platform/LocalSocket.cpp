/*
 * Serves a Unix-domain stream socket from the Qt event loop and also sends to one. Listen binds a
 * non-blocking socket, and a notifier on it runs AcceptCallers, which gives each accepted
 * connection to a Caller. The Caller reads up to one line, hands it to the listener's Deliver and
 * hangs up. On the sending side, SendAndAwaitHangUp connects with retries, sends the message and
 * waits for the listener to close, all against one deadline. Descriptor closes any descriptor it
 * still owns, so every early return releases its socket.
 */
#include "platform/LocalSocket.h"

#include <QFile>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace orivreg {
namespace {

constexpr int kRetryMs = 50;

// The path must leave room in sun_path for the terminating zero that the zeroed address already
// holds: with a 108-byte sun_path, a 107-byte path fits and a 108-byte one is refused.
std::optional<sockaddr_un> AddressOf(const QByteArray& nativePath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (nativePath.isEmpty() || size_t(nativePath.size()) >= sizeof address.sun_path) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, nativePath.constData(), size_t(nativePath.size()));
    return address;
}

// Closes its descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// Waits until fd is ready for events or the deadline passes; false on the deadline.
bool WaitFor(int fd, short events, const QDeadlineTimer& deadline) {
    for (;;) {
        pollfd watched{fd, events, 0};
        // A forever deadline gives -1, which poll takes as no timeout; 0 means the deadline has
        // passed.
        const qint64 remaining = deadline.remainingTime();
        if (remaining == 0) {
            return false;
        }
        const int ready = ::poll(&watched, 1, remaining < 0 ? -1 : int(remaining));
        if (ready > 0) {
            return true;
        }
        // A poll that timed out returns 0 and loops once more, where a remaining time of zero ends
        // the wait; EINTR retries with the time recomputed.
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}

// A connected socket to the listener at address, or none once the deadline has passed.
Descriptor Connect(const sockaddr_un& address, const QDeadlineTimer& deadline) {
    for (;;) {
        // A new socket each round, so a socket whose connect has failed is never tried again.
        Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (!fd.valid()) {
            return Descriptor();
        }
        if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            return Descriptor(fd.release());
        }
        // No one listening yet (the running instance may still be starting), or its queue
        // is full: try again shortly.
        const int error = errno;
        if (error != ECONNREFUSED && error != ENOENT && error != EAGAIN && error != EINTR) {
            return Descriptor();
        }
        // Gives up when less than one pause remains, e.g. 30 ms left against a 50 ms pause, unless
        // the deadline never expires.
        if (deadline.remainingTime() < kRetryMs && !deadline.isForever()) {
            return Descriptor();
        }
        QThread::msleep(kRetryMs);
    }
}

bool SendAll(int fd, QByteArray bytes, const QDeadlineTimer& deadline) {
    while (!bytes.isEmpty()) {
        // MSG_NOSIGNAL turns a listener that has already hung up into a failed send instead of
        // SIGPIPE; a partial send drops the bytes sent and loops.
        const ssize_t sent = ::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove(0, qsizetype(sent));
        } else if (sent < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        } else if (!WaitFor(fd, POLLOUT, deadline)) {
            return false;
        }
    }
    return true;
}

bool AwaitHangUp(int fd, const QDeadlineTimer& deadline) {
    char discard[256];
    for (;;) {
        // Incoming bytes are thrown away and the read repeats; end of file or a reset both mean
        // the listener has closed.
        const ssize_t got = ::recv(fd, discard, sizeof discard, 0);
        if (got == 0 || (got < 0 && errno == ECONNRESET)) {
            return true;
        }
        if (got < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        }
        if (got < 0 && !WaitFor(fd, POLLIN, deadline)) {
            return false;
        }
    }
}

// One caller of a listener: read until its first line, then hung up on.
class Caller final : public QObject {
public:
    Caller(int fd, LocalListener& listener)
        : QObject(&listener),
          m_fd(fd),
          m_notifier(fd, QSocketNotifier::Read, this),
          m_listener(listener) {
        connect(&m_notifier, &QSocketNotifier::activated, this, &Caller::Read);
    }

private:
    void Read() {
        char chunk[LocalListener::kMaxLineBytes];
        // Reads no more than the room left, so m_line never grows past kMaxLineBytes: with 60
        // bytes buffered, at most 4 more are read.
        const qsizetype room = LocalListener::kMaxLineBytes - m_line.size();
        const ssize_t got = ::recv(m_fd.get(), chunk, size_t(room), 0);
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
            return;
        }
        if (got > 0) {
            m_line.append(chunk, qsizetype(got));
            const qsizetype end = m_line.indexOf('\n');
            if (end >= 0) {
                // Delivers up to and including the newline, dropping anything after it; a full 64
                // bytes without a newline, end of file or an error hang up with nothing delivered.
                m_listener.Deliver(m_line.left(end + 1));
            } else if (m_line.size() < LocalListener::kMaxLineBytes) {
                return;
            }
        }
        HangUp();
    }

    void HangUp() {
        // Disabled first so no further activation arrives; deleteLater because this runs inside
        // the notifier's own signal. The shutdown is what the sender's AwaitHangUp waits for.
        m_notifier.setEnabled(false);
        ::shutdown(m_fd.get(), SHUT_RDWR);
        deleteLater();
    }

    // Declared before the notifier, so that the notifier lets go of it before it is closed.
    Descriptor m_fd;
    QSocketNotifier m_notifier;
    // The listener is the parent, so it deletes every caller it still has when it goes.
    const LocalListener& m_listener;
    QByteArray m_line;
};

}  // namespace

LocalListener::LocalListener(std::function<void(const QByteArray&)> onLine, QObject* parent)
    : QObject(parent), m_onLine(std::move(onLine)) {}

LocalListener::~LocalListener() {
    // Nothing to undo when Listen never succeeded, so no file is unlinked then.
    if (m_fd < 0) {
        return;
    }
    // The notifier goes before the descriptor it watches is closed.
    delete m_notifier;
    ::close(m_fd);
    ::unlink(m_nativePath.constData());
}

bool LocalListener::Listen(const QString& path) {
    const QByteArray nativePath = QFile::encodeName(path);
    const std::optional<sockaddr_un> address = AddressOf(nativePath);
    if (m_fd >= 0 || !address) {
        return false;
    }
    Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.valid()) {
        return false;
    }
    ::unlink(nativePath.constData());
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        return false;
    }
    if (::listen(fd.get(), SOMAXCONN) != 0) {
        ::unlink(nativePath.constData());
        return false;
    }
    // Taken from the Descriptor only once every step has succeeded, so a failure closes the
    // socket.
    m_fd = fd.release();
    m_nativePath = nativePath;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LocalListener::AcceptCallers);
    return true;
}

void LocalListener::Deliver(const QByteArray& line) const {
    if (m_onLine) {
        m_onLine(line);
    }
}

void LocalListener::AcceptCallers() {
    for (;;) {
        // One activation may stand for several waiting connections: accepts until none is left,
        // which the non-blocking socket reports as an error.
        const int caller = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (caller < 0) {
            return;
        }
        new Caller(caller, *this);
    }
}

bool SendAndAwaitHangUp(const QString& path, const QByteArray& message,
                        const QDeadlineTimer& deadline) {
    const std::optional<sockaddr_un> address = AddressOf(QFile::encodeName(path));
    if (!address) {
        return false;
    }
    // Connecting, sending and waiting for the hang-up share one deadline.
    const Descriptor fd = Connect(*address, deadline);
    return fd.valid() && SendAll(fd.get(), message, deadline) && AwaitHangUp(fd.get(), deadline);
}

}  // namespace orivreg
