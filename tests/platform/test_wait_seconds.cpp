/*
 * Checks SystemClock::WaitSeconds, each test on a fresh clock. Events queued before a 0.3 s wait
 * must run during it. A 0.2 s wait must last at least 199 ms of wall time. A 0.5 s wait must use
 * under 0.2 s of processor time.
 */
#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <ctime>

using namespace orivreg;

class WaitSecondsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void runsPendingEventsWhileWaiting();
    void returnsOnceTheTimeHasPassed();
    void waitsWithoutSpinning();
};

void WaitSecondsTest::runsPendingEventsWhileWaiting() {
    SystemClock clock;
    bool postedRan = false;
    bool timerRan = false;
    QTimer::singleShot(0, this, [&] { postedRan = true; });
    QTimer::singleShot(50, this, [&] { timerRan = true; });

    // Both timers are delivered only by an event loop, so they can have run only if WaitSeconds
    // processes events; 0.3 s leaves 250 ms beyond the 50 ms timer.
    clock.WaitSeconds(0.3f);
    QVERIFY(postedRan);
    QVERIFY(timerRan);
}

void WaitSecondsTest::returnsOnceTheTimeHasPassed() {
    SystemClock clock;
    QElapsedTimer elapsed;
    elapsed.start();
    clock.WaitSeconds(0.2f);
    // The bound is one millisecond under 200, which leaves one millisecond of slack for rounding.
    QVERIFY2(elapsed.elapsed() >= 199, qPrintable(QString::number(elapsed.elapsed())));
}

void WaitSecondsTest::waitsWithoutSpinning() {
    SystemClock clock;
    const std::clock_t before = std::clock();
    clock.WaitSeconds(0.5f);
    const double cpuSeconds = double(std::clock() - before) / CLOCKS_PER_SEC;
    // A busy loop would burn about half a second of processor time.
    QVERIFY2(cpuSeconds < 0.2, qPrintable(QString::number(cpuSeconds)));
}

QTEST_MAIN(WaitSecondsTest)
#include "test_wait_seconds.moc"
