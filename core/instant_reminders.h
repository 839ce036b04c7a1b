#pragma once

// [即时提醒] emptied and its list ADODS_jstx opened again: the console's
// creation, and every change of the database file under the running console
// (restore, compaction, clean-up), start from an empty reminder list.
void EmptyInstantReminders();
