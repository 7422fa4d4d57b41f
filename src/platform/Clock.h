#pragma once

#include <QDate>
#include <QLocale>

namespace orivreg {

// The calendar, the user's locale, and pausing while the interface keeps running.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate Today() const = 0;
    // The locale whose month names the user reads (LC_TIME on Linux).
    virtual QLocale UserLocale() const = 0;
    // Returns after the given time; window events are processed meanwhile.
    virtual void WaitSeconds(float seconds) = 0;
};

class SystemClock final : public Clock {
public:
    QDate Today() const override;
    QLocale UserLocale() const override;
    void WaitSeconds(float seconds) override;
};

}  // namespace orivreg
