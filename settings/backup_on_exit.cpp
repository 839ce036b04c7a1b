/*
 * Copies the open database into a file named after the day, closes the connection and then deletes
 * backups past their age. The order matters: the copy needs the connection open, and pruning waits
 * for a successful copy, so that a run of failures does not eat up the older backups. The overload
 * without arguments gathers the paths and the date and lets no exception out while the program
 * ends.
 */
#include "settings/backup_on_exit.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

#include "core/settings_file.h"
#include "db/data_module.h"
#include "db/installation.h"
#include "platform/data/database_error.h"
#include "platform/ui/clock.h"

namespace {

// Closes the connection; a failure to close is passed over like every other
// failure of the backup.
void CloseQuietly(TvexmorDMForm& dataModule) {
    try {
        dataModule.close();
    } catch (...) {
    }
}

// The failure goes to the program's log: the operator is told nothing at exit.
void LogBackupFailure(const QString& target, const QString& reason) {
    qWarning("The automatic backup %s was not made (%s); the earlier backup is kept.",
             qUtf8Printable(QDir::toNativeSeparators(target)), qUtf8Printable(reason));
}

}  // namespace

QString AutomaticBackupFolder(const QString& programFolder, const QString& settingsFile) {
    const QString setting =
        ReadSetting(settingsFile, QStringLiteral("backup"), QStringLiteral("auto_folder"))
            .trimmed();
    if (setting.isEmpty()) return QDir(programFolder).filePath(QStringLiteral("backup/auto"));
    // filePath returns an absolute setting as it stands, so both kinds of path can pass through
    // here; cleanPath then resolves parts such as "..".
    return QDir::cleanPath(QDir(programFolder).filePath(setting));
}

// Year, month and day take two digits each, so a later exit on the same day gives the same name
// and replaces that day's file.
QString AutomaticBackupFileName(const QDate& day) {
    return QStringLiteral("club") + day.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".clb");
}

QDateTime FileCreationTimeUtc(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct statx stx {};
    if (::statx(AT_FDCWD, native.constData(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME,
                &stx) == 0) {
        // The mask tells whether the birth time was really filled in; without that bit the
        // modification time is used.
        const struct statx_timestamp& t =
            (stx.stx_mask & STATX_BTIME) ? stx.stx_btime : stx.stx_mtime;
        return QDateTime::fromSecsSinceEpoch(t.tv_sec, Qt::UTC);
    }
    // Reached when statx fails. A file that is gone gives an invalid time, which
    // PruneAutomaticBackups skips.
    const QFileInfo info(path);
    if (!info.exists()) return {};
    return info.lastModified().toUTC();
}

void PruneAutomaticBackups(const QString& folder, const QDate& today,
                           const CreationTimeOf& createdAt) {
    const QDate oldestKept = today.addDays(-30);
    const QFileInfoList files = QDir(folder).entryInfoList(
        {QStringLiteral("*.clb")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& file : files) {
        const QDateTime created = createdAt(file.absoluteFilePath());
        if (!created.isValid()) continue;
        // Strictly earlier: if today is the 31st, the limit is the 1st, and a file created on the
        // 1st stays.
        if (created.toUTC().date() < oldestKept) QFile::remove(file.absoluteFilePath());
    }
}

// databaseFile only names the database in the log; the copy is read from the open connection.
void BackupOnExit(TvexmorDMForm& dataModule, const QString& databaseFile,
                  const QString& backupFolder, const QDate& today) {
    const QString target = QDir(backupFolder).filePath(AutomaticBackupFileName(today));
    if (!dataModule.mainADOC.isOpen()) {
        // Only a copy read through the open connection is checked; a plain
        // copy of the file could carry a damaged page over the day's backup.
        LogBackupFailure(target, QStringLiteral("the database %1 is not open")
                                     .arg(QDir::toNativeSeparators(databaseFile)));
        return;
    }
    if (!QDir().mkpath(backupFolder)) {
        LogBackupFailure(target, QStringLiteral("the folder cannot be created"));
        CloseQuietly(dataModule);
        return;
    }
    bool copied = false;
    // An exception of another type goes up to the overload without arguments, which closes the
    // connection.
    try {
        // Checked before it replaces the day's earlier file (BackUpOpenDatabase).
        dataModule.mainADOC.backupTo(target);
        copied = true;
    } catch (const DatabaseError& e) {
        LogBackupFailure(target, e.message());
    } catch (const std::exception& e) {
        LogBackupFailure(target, QString::fromUtf8(e.what()));
    }
    // Closed whether or not the copy succeeded, and before the pruning, which needs no database.
    CloseQuietly(dataModule);
    if (copied) PruneAutomaticBackups(backupFolder, today);
}

void BackupOnExit() {
    // Without a data module there is no connection to copy from or to close.
    if (!vexmorDMForm) return;
    try {
        const QString folder = ProgramFolder();
        BackupOnExit(*vexmorDMForm, DatabaseFilePath(folder),
                     AutomaticBackupFolder(folder, SettingsFilePath()), Today());
    } catch (...) {
        CloseQuietly(*vexmorDMForm);
    }
}
