/*
 * Appends each suffix to the full database path and deletes or looks for those files directly,
 * without a connection; a missing file is no error here.
 */
#include "platform/data/database_sidecars.h"

#include <QFile>
#include <QFileInfo>

void RemoveDatabaseSidecars(const QString& path) {
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        QFile::remove(path + QLatin1String(suffix));
    }
}

void RemoveDatabaseFile(const QString& path) {
    QFile::remove(path);
    RemoveDatabaseSidecars(path);
}

bool DatabaseSidecarsLeft(const QString& path) {
    return QFileInfo::exists(path + QStringLiteral("-wal")) ||
           QFileInfo::exists(path + QStringLiteral("-shm"));
}
