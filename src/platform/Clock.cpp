#include "platform/Clock.h"

#include <QEventLoop>
#include <QTimer>

namespace orivreg {

QDate SystemClock::Today() const {
    return QDate::currentDate();
}

QLocale SystemClock::UserLocale() const {
    return QLocale::system();
}

void SystemClock::WaitSeconds(float seconds) {
    if (!(seconds > 0.0f)) {
        return;
    }
    // A timer runs on the monotonic clock, so a change of the time of day (midnight, a clock
    // adjustment) neither stretches nor cuts the pause, and nothing spins while it lasts.
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000.0f), Qt::PreciseTimer, &loop,
                       &QEventLoop::quit);
    loop.exec(QEventLoop::AllEvents);
}

}  // namespace orivreg
