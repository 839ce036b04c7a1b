/*
 * Pairs one override-cursor push with one restore; active_ keeps end() followed by destruction
 * from restoring twice.
 */
#include "platform/ui/hourglass.h"

#include <QCursor>
#include <QGuiApplication>

ScopedHourglass::ScopedHourglass() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

ScopedHourglass::~ScopedHourglass() { end(); }

void ScopedHourglass::end() {
    if (!active_) return;
    active_ = false;
    QGuiApplication::restoreOverrideCursor();
}
