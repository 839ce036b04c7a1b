#pragma once
#include <QString>

// The database, its "-wal" and "-shm", the backups and the key file hold the
// club's data in a form anyone with the password can read: only their owner
// may read or write them (mode 0600).

// Creates `path` as a new, empty file readable and writable by its owner
// only; false when it exists already or cannot be created.
bool CreatePrivateFile(const QString& path);

// Narrows an existing file that its group or others may use to its owner,
// with a warning on the log that names the file. A missing file is left
// alone.
void NarrowToOwner(const QString& path);

// NarrowToOwner for a database file and the "-wal" and "-shm" beside it.
void NarrowDatabaseFilesToOwner(const QString& path);
