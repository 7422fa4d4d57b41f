#pragma once

#include <QObject>
#include <QString>

#include <utility>
#include <vector>

class QWidget;

namespace orivreg::bench {

// Moments of a program's start-up, in milliseconds since the program was executed.
class StartupClock {
public:
    // The launch time comes from ORIVREG_BENCH_LAUNCH_NS (set by orivreg_bench_launch just
    // before the exec); without it, from the kernel's start time of the process, which has only
    // the resolution of the scheduler's clock tick.
    StartupClock();

    void Mark(const char* name);
    // "name=milliseconds" for every mark in order, then "peak_rss_kb=" and the process's
    // maximum resident set so far, on one line.
    QString Report() const;

private:
    long long m_launchNs = 0;
    std::vector<std::pair<const char*, double>> m_marks;
};

// Waits for the first frame of a window: the first paint of the window and everything after it
// in the same pass, up to the hand-over to the platform. It then marks "first_frame", prints the
// clock's report on standard output and ends the event loop.
class FirstFrameProbe final : public QObject {
    Q_OBJECT
public:
    FirstFrameProbe(QWidget& window, StartupClock& clock);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Finish();

    QWidget& m_window;
    StartupClock& m_clock;
    bool m_paintSeen = false;
};

}  // namespace orivreg::bench
