/*
 * Classifies Qt events by type; the key press check comes first because the cast to QKeyEvent
 * relies on it.
 */
#include "platform/ui/key_events.h"

#include <QKeyEvent>

bool IsEnterKeyPress(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsLinkClick(const QEvent* event) { return event->type() == QEvent::MouseButtonRelease; }
