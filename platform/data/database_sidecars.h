#pragma once
#include <QString>

// The files SQLite keeps beside a database file while it is in use: the
// write-ahead log "-wal", its index "-shm" and a rollback "-journal".

// Deletes the sidecars of `path` (the file itself stays).
void RemoveDatabaseSidecars(const QString& path);
// Deletes the file and its sidecars.
void RemoveDatabaseFile(const QString& path);

// Whether a "-wal" or "-shm" is beside `path`. Closing the last connection
// removes both, so after our own close one that is left means another program
// still has the file open.
bool DatabaseSidecarsLeft(const QString& path);
