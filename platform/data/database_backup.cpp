#include "platform/data/database_backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "platform/data/database_error.h"
#include "platform/data/database_sidecars.h"
#include "platform/data/private_files.h"
#include "platform/data/sqlite.h"

namespace {

constexpr int kBusyAttempts = 100;
constexpr int kBusyPauseMs = 50;

// Every page of the copy read back from the file through its key: the pages
// the backup left in the copy's cache are dropped first, so the check sees
// what was written, not what was meant to be.
QString QuickCheckFailure(sqlite3* copy) {
    sqlite3_db_release_memory(copy);
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(copy, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        return QString::fromUtf8(sqlite3_errmsg(copy));
    }
    QString result;
    int rows = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        if (rows++ == 0) {
            result =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
        }
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_DONE) return QString::fromUtf8(sqlite3_errmsg(copy));
    if (rows != 1 || result != QLatin1String("ok")) {
        return QStringLiteral("the copy fails its check: %1").arg(result);
    }
    return {};
}

}  // namespace

void RemoveUnfinishedCopies(const QString& folder) {
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) return;
    const QStringList patterns = {
        QStringLiteral("*.clb.part"), QStringLiteral("*.clb.part-journal"),
        QStringLiteral("*.clb.part-wal"), QStringLiteral("*.clb.part-shm")};
    for (const QFileInfo& file : dir.entryInfoList(patterns, QDir::Files | QDir::Hidden)) {
        QFile::remove(file.absoluteFilePath());
    }
}

void BackUpOpenDatabase(sqlite3* source, const QString& sourcePath, const QString& key,
                        const QString& target) {
    const QString shown = QDir::toNativeSeparators(target);
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() &&
        targetInfo.canonicalFilePath() == QFileInfo(sourcePath).canonicalFilePath()) {
        throw DatabaseError(
            QStringLiteral("Cannot back up the database onto itself: %1").arg(shown));
    }
    const QString part = target + QStringLiteral(".part");
    RemoveDatabaseFile(part);
    RemoveUnfinishedCopies(targetInfo.absolutePath());

    sqlite3* copy = nullptr;
    auto failWith = [&](const QString& message) {
        if (copy) sqlite3_close(copy);
        RemoveDatabaseFile(part);
        throw DatabaseError(
            QStringLiteral("Cannot back up the database to %1: %2").arg(shown, message));
    };
    // Made private before SQLite opens it; its "-wal" and "-shm" take its mode.
    if (!CreatePrivateFile(part)) {
        failWith(QStringLiteral("cannot create %1").arg(QDir::toNativeSeparators(part)));
    }
    if (sqlite3_open_v2(QFile::encodeName(part).constData(), &copy, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK) {
        failWith(copy ? QString::fromUtf8(sqlite3_errmsg(copy)) : QStringLiteral("out of memory"));
    }
    {
        // The copy is written page by page, encrypted as the source is, so it
        // must carry the same key before the first page is written.
        const QByteArray bytes = key.toUtf8();
        if (sqlite3_key(copy, bytes.constData(), int(bytes.size())) != SQLITE_OK) {
            failWith(QString::fromUtf8(sqlite3_errmsg(copy)));
        }
    }
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    if (!backup) failWith(QString::fromUtf8(sqlite3_errmsg(copy)));
    int rc = SQLITE_OK;
    for (int attempt = 0; attempt < kBusyAttempts; ++attempt) {
        rc = sqlite3_backup_step(backup, -1);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
        sqlite3_sleep(kBusyPauseMs);
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) failWith(QString::fromUtf8(sqlite3_errstr(rc)));
    const QString checkFailure = QuickCheckFailure(copy);
    if (!checkFailure.isEmpty()) failWith(checkFailure);
    if (sqlite3_close(copy) != SQLITE_OK) failWith(QString::fromUtf8(sqlite3_errmsg(copy)));
    copy = nullptr;
    // A stale WAL beside the target would be replayed into the new copy.
    RemoveDatabaseSidecars(target);
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) !=
        0) {
        failWith(QStringLiteral("the finished copy cannot be renamed"));
    }
}
