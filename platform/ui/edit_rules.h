#pragma once
#include <QList>
#include <QString>

class QCheckBox;
class QLineEdit;

// Small behaviours that the settings editors give their controls.

// When the mouse button goes down on `pressed`, before the box toggles itself,
// each of `others` is unchecked. A box toggled with the keyboard unchecks
// nothing.
void UncheckOthersOnPress(QCheckBox* pressed, const QList<QCheckBox*>& others);

// An edit that is empty when it loses the focus shows `text`.
void EmptyBecomesOnLeave(QLineEdit* edit, const QString& text);
