#include "support/FirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace orivreg::bench {
namespace {

long long NowNs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// Field 22 of /proc/self/stat is the start time in clock ticks since boot; the command name
// before it may hold blanks and parentheses, so fields are counted after its closing one.
long long KernelStartTimeOnMonotonicClock() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) {
        return NowNs(CLOCK_MONOTONIC);
    }
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    constexpr int kStartTimeAfterName = 22 - 3;
    if (fields.size() <= kStartTimeAfterName) {
        return NowNs(CLOCK_MONOTONIC);
    }
    const long long ticks = fields.at(kStartTimeAfterName).toLongLong();
    const long long startSinceBootNs = ticks * 1'000'000'000LL / sysconf(_SC_CLK_TCK);
    const long long sinceStartNs = NowNs(CLOCK_BOOTTIME) - startSinceBootNs;
    return NowNs(CLOCK_MONOTONIC) - sinceStartNs;
}

long PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

StartupClock::StartupClock() {
    const char* stamped = std::getenv("ORIVREG_BENCH_LAUNCH_NS");
    m_launchNs = stamped ? std::atoll(stamped) : KernelStartTimeOnMonotonicClock();
}

void StartupClock::Mark(const char* name) {
    m_marks.emplace_back(name, (NowNs(CLOCK_MONOTONIC) - m_launchNs) / 1e6);
}

QString StartupClock::Report() const {
    QString line;
    for (const auto& [name, milliseconds] : m_marks) {
        line += QString::fromLatin1(name) + u'=' + QString::number(milliseconds, 'f', 3) + u' ';
    }
    return line + QStringLiteral("peak_rss_kb=") + QString::number(PeakResidentKilobytes());
}

FirstFrameProbe::FirstFrameProbe(QWidget& window, StartupClock& clock)
    : m_window(window), m_clock(clock) {
    m_window.installEventFilter(this);
}

bool FirstFrameProbe::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window && event->type() == QEvent::Paint && !m_paintSeen) {
        m_paintSeen = true;
        // The children are painted and the frame is flushed in the same pass as this event; a
        // zero timer runs once that pass is over.
        QTimer::singleShot(0, this, &FirstFrameProbe::Finish);
    }
    return false;
}

void FirstFrameProbe::Finish() {
    m_clock.Mark("first_frame");
    std::printf("%s\n", qPrintable(m_clock.Report()));
    std::fflush(stdout);
    // Ends here, so that what a program does after its first frame (the wizard builds its other
    // pages then) and its tear-down count in no figure, callgrind's included.
    std::_Exit(0);
}

}  // namespace orivreg::bench
