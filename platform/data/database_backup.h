#pragma once
#include <QString>

struct sqlite3;

// A checked copy of an open database (Connection::backupTo): SQLite's online
// backup reads the pages through the open connection `source` (so writes
// still in the WAL are included) into "<target>.part", a private file keyed
// with the same `key`. The copy is then read back from the file through its
// own key and must pass PRAGMA quick_check before it is renamed over
// `target`. Unfinished copies left in the target's folder by a killed
// backup go first (RemoveUnfinishedCopies). Any failure removes the ".part"
// (and its "-wal"/"-shm"), leaves an existing target byte for byte as it was
// and throws DatabaseError naming the target; the message never holds the key.
void BackUpOpenDatabase(sqlite3* source, const QString& sourcePath, const QString& key,
                        const QString& target);

// The unfinished copies a backup that was killed midway left in `folder`:
// every "<name>.clb.part" with its "-journal", "-wal" and "-shm" (also such a
// sidecar whose ".part" is already gone) is removed. A finished ".clb" and
// every other file stay. BackUpOpenDatabase does this for the folder it
// writes into; the start-up for the program's backup folder.
void RemoveUnfinishedCopies(const QString& folder);
