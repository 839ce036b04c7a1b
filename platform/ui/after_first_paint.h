#pragma once
#include <functional>

class QWidget;

// Runs `then` once, from the event loop, after `window` has been painted for
// the first time (on screen, its first exposure): work that can wait until
// the window shows goes there. Nothing runs when the window is destroyed
// before it is painted.
void AfterFirstPaint(QWidget* window, std::function<void()> then);
