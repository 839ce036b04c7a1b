#pragma once

class QWidget;

// In a dialog window, Enter (either key) moves the focus to the next control
// in tab order and is swallowed, wherever it is pressed in the window:
//  - a multi-line memo (QPlainTextEdit, QTextEdit) keeps Enter for its lines;
//  - a push or tool button that has the focus is pressed, as Enter presses a
//    focused button.
// Call once for a window, after its controls exist; controls added later are
// covered too.
void EnterMovesFocus(QWidget* window);

// Moves the focus from `from` to the next control of its window that takes
// focus by tab (visible, enabled), wrapping around at the end.
void FocusNextControl(QWidget* from);
