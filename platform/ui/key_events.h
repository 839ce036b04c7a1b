#pragma once

class QEvent;

// Whether the event is a key press of Enter (either key).
bool IsEnterKeyPress(const QEvent* event);
// Whether the event releases a mouse button: a label used as a link was clicked.
bool IsLinkClick(const QEvent* event);
