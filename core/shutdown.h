#pragma once
#include <functional>

class QWidget;

// How the program ends. Two ways out:
//  - the console's close and its menu item "退出系统" (ExitSystem): a question,
//    then background work stopped, the automatic backup, the login window
//    closed, which ends the program;
//  - the login window's close before anybody has logged in
//    (CloseWithoutBackup): background work stopped, the connection closed; no
//    question and no backup.

// Background work (the board worker, the voice prompt) registers how it is
// stopped: clear its run flag, wait for its thread, release it.
void AddBackgroundStop(std::function<void()> stop);
// Runs every registered stop once, in the order registered, and forgets them.
void StopBackgroundWork();

// The automatic backup of the exit path (BackupOnExit). The settings windows
// install it; it must leave the connection closed.
void SetExitBackup(std::function<void()> backup);

// The exit path. Asks "您确定退出本系统吗？"; anything but OK returns false and
// changes nothing (the console stays, the worker keeps running). On OK:
// background work stopped, the backup made, the login window (the
// application's main window) closed; returns true.
bool ExitSystem(QWidget* loginWindow);

// Background work stopped, then the data module's connection closed.
void CloseWithoutBackup();
