#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

class TvexmorDMForm;

// The automatic backup made when the program ends: the database copied to
// "club" + today as "yymmdd" + ".clb" in the automatic backup folder, and the
// automatic backups there that were created more than 30 days ago deleted.
// Nothing is shown to the operator; a failure is logged and the program ends.

// The automatic backup folder: key "auto_folder" of section "backup" of the
// settings file (a relative path is taken from the program folder); by
// default the folder "backup/auto" of the program folder, next to the data.
QString AutomaticBackupFolder(const QString& programFolder, const QString& settingsFile);

// "club" + yymmdd + ".clb".
QString AutomaticBackupFileName(const QDate& day);

// When a file was created, in universal time: its birth time where the file
// system records one, else its last modification. Invalid when the file
// cannot be read.
QDateTime FileCreationTimeUtc(const QString& path);

// Deletes every file (not folder, not link) named "*.clb" in the folder whose
// creation date in universal time lies before today minus 30 days; one created
// exactly 30 days ago stays. Other files are never touched.
using CreationTimeOf = std::function<QDateTime(const QString& path)>;
void PruneAutomaticBackups(const QString& folder, const QDate& today,
                           const CreationTimeOf& createdAt = FileCreationTimeUtc);

// Closes the data module's connection after taking a checked copy of the
// open database (Connection::backupTo: SQLite's online backup, read back and
// quick-checked) into the folder, created when missing; the day's earlier
// file is replaced only by a copy that passed its check. Old backups are
// pruned only after a copy succeeded. Whatever fails (the connection not
// open, the folder, the copy, the check) is written to the log on standard
// error; nothing is copied by other means and no ".part" is left. The
// connection is closed when this returns, whatever happened.
void BackupOnExit(TvexmorDMForm& dataModule, const QString& databaseFile,
                  const QString& backupFolder, const QDate& today);

// The exit's backup: vexmorDMForm, the program folder's database, the folder
// of the settings file, today.
void BackupOnExit();
