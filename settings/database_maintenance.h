#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class Connection;
class TvexmorDMForm;

// The file work behind the database care of the menu: backup, restore,
// compaction and clean-up of the open database "data/club.cld". The windows
// ask and report; these routines keep the live file whole: a file is only
// ever replaced by a checked one, by a rename, while no other program holds
// it, and every failure leaves the connection open on the unchanged file.

// The installation whose database is open: the folder above data/club.cld
// (the program folder; ProgramFolder() while nothing is open).
QString MaintainedProgramFolder();
// <program folder>/backup, offered for the manual backup and the restore and
// holding the safety copies.
QString MaintenanceBackupFolder();
// A path typed by the operator, trimmed; a relative one is taken from the
// program folder.
QString ResolveFromProgramFolder(const QString& programFolder, const QString& typed);

// The one consistent copy of the open database: SQLite's online backup
// (committed writes still in the WAL included), written beside `target` and
// renamed over it, so a failure leaves an earlier file as it was. Throws
// DatabaseError on failure.
void WriteDatabaseCopy(Connection& db, const QString& target);

// The copy of the open database kept before a restore or a clean-up:
// <backup folder>/<prefix><yyyyMMddhhmmss>.clb ("club_before_restore_",
// "club_before_cleanup_").
QString SafetyCopyPath(const QString& prefix, const QDateTime& now);
// Writes it (folder created); false when it failed.
bool WriteSafetyCopy(TvexmorDMForm& dataModule, const QString& path);

// The manual backup: `folder` + "/club.clb" written with WriteDatabaseCopy,
// the folder created when missing. False (an earlier club.clb unchanged) when
// the folder names a file, cannot be created or written.
bool BackUpDatabaseToFolder(TvexmorDMForm& dataModule, const QString& folder);

// A backup file offered for a restore, copied to "club.cld.restore" in the
// data folder and checked there. `message` is empty when the copy is good
// (then `checkedFile` names it); otherwise it is the refusal to show and no
// copy is left.
struct RestoreCandidate {
    QString message;
    QString checkedFile;
};
RestoreCandidate PrepareRestoreCandidate(const QString& candidate, const QString& liveDatabase,
                                         const QString& key);

// How a swap of the live file ended; the connection is open in every case.
enum class SwapOutcome {
    Swapped,           // the new file is the database
    FileInUse,         // another program holds the file: unchanged
    RestoredKeptCopy,  // the new file would not open: the kept copy is back
};
// Closes the data module, swaps `replacement` in by a rename when no sidecar
// is left beside the live file (stale sidecars of the old file removed
// first), and opens it again with `key`. When the new file will not open,
// `keptCopy` (if any) is copied back and opened. `replacement` is gone
// afterwards whatever happened.
SwapOutcome SwapInDatabaseFile(TvexmorDMForm& dataModule, const QString& liveDatabase,
                               const QString& replacement, const QString& key,
                               const QString& keptCopy);

// The compaction: the connection closed; a leftover "club1.cld" (with its
// "-wal", "-shm", ".part") deleted; the live file exported by sqlcipher_export
// into "club1.cld" with the same key; the result checked (opens, quick_check
// "ok", the same schema and the same rows in every table) and renamed over
// "club.cld"; the connection opened again. False on any failure (another
// program holding the file included): "club.cld" unchanged, no "club1.cld"
// left, the connection open.
bool CompactLiveDatabase(TvexmorDMForm& dataModule, const QString& liveDatabase,
                         const QString& key);
// "club1.cld" beside the live file.
QString CompactedFilePath(const QString& liveDatabase);

// The tables the clean-up empties, in order.
const QStringList& CleanedTables();
// Empties them, frees every unit and technician and empties [即时提醒], all
// in one transaction; `afterCommit` (the board, the lists) runs only after
// the commit. A failure rolls everything back and throws.
void CleanUpDatabase(Connection& db, std::function<void()> afterCommit);

// A test's hook into the steps where a swap can fail; it throws to fail it.
enum class MaintenanceStep {
    OpenSwappedFile,  // the connection opened on a swapped-in file
    RenameCompacted,  // just before club1.cld is renamed over club.cld
};
using MaintenanceStepHook = std::function<void(MaintenanceStep)>;
// Installs a hook (empty removes it); returns the previous one.
MaintenanceStepHook SetMaintenanceStepHook(MaintenanceStepHook hook);
