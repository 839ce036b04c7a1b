#include "platform/ui/clock.h"

namespace {

ClockSeam* installedClock = nullptr;

}  // namespace

QDateTime Now() {
    QDateTime now = installedClock ? installedClock->now() : QDateTime::currentDateTime();
    // Every stored time is to the second; dropping the milliseconds here keeps
    // a time that was just read equal to the same time written and read back.
    const QTime t = now.time();
    now.setTime(QTime(t.hour(), t.minute(), t.second()));
    return now;
}

QDate Today() { return Now().date(); }

ClockSeam* SetClockSeam(ClockSeam* seam) {
    ClockSeam* previous = installedClock;
    installedClock = seam;
    return previous;
}
