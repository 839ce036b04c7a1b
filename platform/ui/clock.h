#pragma once
#include <QDate>
#include <QDateTime>

// The clock every window and routine reads. Tests install a fixed clock and
// move it.
class ClockSeam {
  public:
    virtual ~ClockSeam() = default;
    virtual QDateTime now() const = 0;
};

QDateTime Now();  // to the second
QDate Today();
// Installs a seam (nullptr restores the system clock); returns the previous one.
ClockSeam* SetClockSeam(ClockSeam* seam);
