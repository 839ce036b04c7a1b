#pragma once
#include <QString>

class QWidget;
class TtxckForm;

// [即时提醒] emptied and its list ADODS_jstx opened again: the console's
// creation, and every change of the database file under the running console
// (restore, compaction, clean-up), start from an empty reminder list.
void EmptyInstantReminders();

// The instant-reminder list [即时提醒] behind the reminder window. While the
// window shows, a reminder is appended as the next number; otherwise the list
// starts afresh at 1.
void AddInstantReminder(const QString& time, const QString& text, bool listShown);

// The reminder window brought up at the console's bottom right: the list
// reloaded with titles centred and widths 30, 60 and 250, the left edge at
// the console's width − the window's width − 5, the top edge rising from the
// console's height to its height − the window's height − 10 in steps of 5
// pixels.
void ShowReminders(TtxckForm& window, const QWidget& console);
