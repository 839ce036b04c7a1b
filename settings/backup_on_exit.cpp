#include "settings/backup_on_exit.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "core/settings_file.h"
#include "db/data_module.h"
#include "db/installation.h"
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

// Writes a consistent copy of the database to `target`; true when it worked.
// The connection is closed afterwards in every case.
bool CopyDatabase(TvexmorDMForm& dataModule, const QString& databaseFile, const QString& target) {
    QFile::remove(target);
    if (dataModule.mainADOC.isOpen()) {
        try {
            dataModule.mainADOC.backupTo(target);
            CloseQuietly(dataModule);
            return true;
        } catch (...) {
            QFile::remove(target);
        }
    }
    // Closing the last connection folds the write-ahead log into the file, so
    // a plain copy is consistent once it is closed.
    CloseQuietly(dataModule);
    if (QFile::copy(databaseFile, target)) return true;
    QFile::remove(target);
    return false;
}

}  // namespace

QString AutomaticBackupFolder(const QString& programFolder, const QString& settingsFile) {
    const QString setting =
        ReadSetting(settingsFile, QStringLiteral("backup"), QStringLiteral("auto_folder"))
            .trimmed();
    if (setting.isEmpty()) return QDir(programFolder).filePath(QStringLiteral("backup/auto"));
    return QDir::cleanPath(QDir(programFolder).filePath(setting));
}

QString AutomaticBackupFileName(const QDate& day) {
    return QStringLiteral("club") + day.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".clb");
}

QDateTime FileCreationTimeUtc(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct statx stx {};
    if (::statx(AT_FDCWD, native.constData(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME,
                &stx) == 0) {
        const struct statx_timestamp& t =
            (stx.stx_mask & STATX_BTIME) ? stx.stx_btime : stx.stx_mtime;
        return QDateTime::fromSecsSinceEpoch(t.tv_sec, Qt::UTC);
    }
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
        if (created.toUTC().date() < oldestKept) QFile::remove(file.absoluteFilePath());
    }
}

void BackupOnExit(TvexmorDMForm& dataModule, const QString& databaseFile,
                  const QString& backupFolder, const QDate& today) {
    if (!QDir().mkpath(backupFolder)) {
        CloseQuietly(dataModule);
        return;
    }
    const QString target = QDir(backupFolder).filePath(AutomaticBackupFileName(today));
    // Written beside the target under a name that is no backup, then put in
    // its place at once: a failed copy leaves the day's earlier backup.
    const QString part = target + QStringLiteral(".part");
    if (!CopyDatabase(dataModule, databaseFile, part)) return;
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) !=
        0) {
        QFile::remove(part);
        return;
    }
    PruneAutomaticBackups(backupFolder, today);
}

void BackupOnExit() {
    if (!vexmorDMForm) return;
    try {
        const QString folder = ProgramFolder();
        BackupOnExit(*vexmorDMForm, DatabaseFilePath(folder),
                     AutomaticBackupFolder(folder, SettingsFilePath()), Today());
    } catch (...) {
        CloseQuietly(*vexmorDMForm);
    }
}
