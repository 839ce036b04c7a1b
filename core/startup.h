#pragma once
#include <QString>
#include <functional>

#include "platform/data/database_file_problem.h"

class QWidget;
class TsplashForm;
class TvexmorDMForm;

// The program's start-up, in this order: the application title, the splash,
// the data module opened on the program folder's database, the unfinished
// copies a killed backup left in <program folder>/backup removed, the windows
// the login needs created once (the login first, the console second), the
// input-method name of the settings file applied to the free-text fields, the
// login window shown; then the caller runs the event loop. The windows the
// console opens are the caller's to create, each once, after the login shows.

inline const QString kApplicationTitle = QStringLiteral("蔚川休闲会所管理系统");

// The program's own path, read before any application object exists (the
// link /proc/self/exe; `argv0` made absolute where that cannot be read).
QString ExecutablePathBeforeApplication(const char* argv0);

// One message per problem, naming the file and never the password.
QString DatabaseFileProblemMessage(DatabaseFileProblem problem, const QString& path);

// Opens the data module on <programFolder>/data/club.cld with the
// installation's database password (OpenInstallationDatabase). Returns the
// message for the operator when it cannot be opened (the file missing, the
// password setting missing or unreadable, the password wrong, the file
// unreadable, damaged or held by another program), naming the file and never
// the password; empty when the database is open.
QString OpenDatabaseAtStartup(TvexmorDMForm& dataModule, const QString& programFolder);

// Runs the start-up up to the event loop. `splash` is shown first (it may be
// null); `createWindows` creates the windows of the start-up once and returns
// the login window, which is shown at the end. When the database cannot be opened the
// splash is closed, the message is shown (error kind), no window is created
// and false is returned: the program ends. Creating the windows writes
// nothing; should it meet a database held by another program all the same,
// the operator is told so in one message and false is returned.
bool StartUp(const QString& programFolder, const QString& settingsFile, TsplashForm* splash,
             TvexmorDMForm& dataModule, const std::function<QWidget*()>& createWindows);
