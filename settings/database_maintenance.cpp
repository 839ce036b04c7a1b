/*
 * Copies, restores, compacts and empties the program's database file. A restore runs in two steps:
 * PrepareRestoreCandidate makes a checked copy beside the live file, and SwapInDatabaseFile closes
 * the data module, renames that copy into place and opens it. CompactLiveDatabase follows the same
 * path with a copy it exports itself. Both close the program's own connection first, because only
 * then do leftover sidecar files point to another program. CleanUpDatabase works inside the open
 * database, in one transaction. StepHook is the one piece of state kept here.
 */
#include "settings/database_maintenance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "db/change_query.h"
#include "db/data_module.h"
#include "db/installation.h"
#include "platform/data/connection.h"
#include "platform/data/database_error.h"
#include "platform/data/database_sidecars.h"
#include "platform/data/private_files.h"
#include "platform/data/query.h"
#include "settings/database_check.h"

namespace {

MaintenanceStepHook& StepHook() {
    static MaintenanceStepHook hook;
    return hook;
}

// Calling an empty std::function throws, so the step is passed silently while no hook is
// installed.
void PassStep(MaintenanceStep step) {
    if (StepHook()) StepHook()(step);
}

// QFile::rename refuses a target that exists, whereas the POSIX rename replaces it in one step, so
// a reader finds either the old file or the new one.
bool RenameOver(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

// A byte copy of a closed file into a new file that only its owner may use;
// false (and no copy left) when it failed.
bool CopyIntoPrivateFile(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) return false;
    // The target is created with its restricted access before the first byte is written, so the
    // data is at no moment in a file open to others.
    if (!CreatePrivateFile(to)) return false;
    QFile target(to);
    bool copied = target.open(QIODevice::WriteOnly);
    while (copied && !source.atEnd()) {
        // Reads up to 1,048,576 bytes at a time, so a file of 2.5 MiB takes three rounds. An empty
        // chunk before the end means a read error, and a short write counts as a failure too.
        const QByteArray chunk = source.read(1 << 20);
        copied = !chunk.isEmpty() && target.write(chunk) == chunk.size();
    }
    // Buffered bytes may fail to reach the file only now, for instance on a full disk, so the
    // flush decides with the rest whether the copy counts.
    copied = copied && target.flush();
    target.close();
    if (!copied) QFile::remove(to);
    return copied;
}

// A plain copy of a closed file, written beside the target and renamed over it.
bool CopyClosedFile(const QString& from, const QString& to) {
    const QString part = to + QStringLiteral(".part");
    QFile::remove(part);
    if (!CopyIntoPrivateFile(from, part)) return false;
    // A log left from the replaced file must not be applied to the copy, so the target's sidecars
    // go before the rename.
    RemoveDatabaseSidecars(to);
    if (!RenameOver(part, to)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

}  // namespace

QString MaintainedProgramFolder() {
    if (vexmorDMForm && vexmorDMForm->mainADOC.isOpen()) {
        // For /srv/club/data/club.cld the folder is /srv/club/data, and one step up gives
        // /srv/club.
        QDir data = QFileInfo(vexmorDMForm->mainADOC.path()).absoluteDir();
        if (data.cdUp()) return data.absolutePath();
    }
    return ProgramFolder();
}

QString MaintenanceBackupFolder() {
    return QDir(MaintainedProgramFolder()).filePath(QStringLiteral("backup"));
}

QString ResolveFromProgramFolder(const QString& programFolder, const QString& typed) {
    const QString text = typed.trimmed();
    // Empty input stays empty; otherwise it would resolve to the program folder itself and look
    // like a valid choice.
    if (text.isEmpty()) return {};
    // With the program folder /srv/club, "backup/../old" becomes /srv/club/old. An absolute path
    // keeps its place and is just tidied.
    return QDir::cleanPath(QDir(programFolder).absoluteFilePath(text));
}

void WriteDatabaseCopy(Connection& db, const QString& target) { db.backupTo(target); }

// With the prefix club_before_cleanup_, 5 March 2024 at 09:07:02 gives
// club_before_cleanup_20240305090702.clb. Two calls within the same second give the same name.
QString SafetyCopyPath(const QString& prefix, const QDateTime& now) {
    return QDir(MaintenanceBackupFolder())
        .filePath(prefix + now.toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".clb"));
}

bool WriteSafetyCopy(TvexmorDMForm& dataModule, const QString& path) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    try {
        WriteDatabaseCopy(dataModule.mainADOC, path);
    } catch (const DatabaseError&) {
        return false;
    }
    return true;
}

bool BackUpDatabaseToFolder(TvexmorDMForm& dataModule, const QString& folder) {
    const QFileInfo info(folder);
    // mkpath is not asked to deal with a file of that name; the refusal comes first and leaves the
    // file alone.
    if (info.exists() && !info.isDir()) return false;
    if (!QDir().mkpath(folder)) return false;
    try {
        WriteDatabaseCopy(dataModule.mainADOC, QDir(folder).filePath(QStringLiteral("club.clb")));
    } catch (const DatabaseError&) {
        return false;
    }
    return true;
}

RestoreCandidate PrepareRestoreCandidate(const QString& candidate, const QString& liveDatabase,
                                         const QString& key) {
    const QFileInfo info(candidate);
    if (!info.isFile()) return {QStringLiteral("恢复文件不存在：") + Shown(candidate), {}};
    // Canonical paths resolve links and relative parts, so the live file is recognised under
    // another spelling as well.
    if (info.canonicalFilePath() == QFileInfo(liveDatabase).canonicalFilePath()) {
        return {QStringLiteral("不能用正在使用的数据库文件恢复！"), {}};
    }
    const QString checked = liveDatabase + QStringLiteral(".restore");
    RemoveDatabaseFile(checked);
    QFile source(candidate);
    if (!source.open(QIODevice::ReadOnly)) {
        return {QStringLiteral("不能读取恢复文件：") + Shown(candidate), {}};
    }
    source.close();
    // The check may write to the file it opens, so it runs on a private copy and the operator's
    // backup stays as it was.
    if (!CopyIntoPrivateFile(candidate, checked)) {
        RemoveDatabaseFile(checked);
        return {QStringLiteral("不能读取恢复文件：") + Shown(candidate), {}};
    }
    QString refusal;
    switch (CheckDatabaseCopy(checked, key)) {
        case DatabaseCopyProblem::None:
            // Only this result leaves the copy on disk. The caller then owns it and normally
            // passes it to SwapInDatabaseFile, which uses it up.
            return {{}, checked};
        case DatabaseCopyProblem::Unreadable:
            refusal = QStringLiteral("不能读取恢复文件：");
            break;
        case DatabaseCopyProblem::WrongPassword:
            refusal = QStringLiteral("恢复文件的数据库密码与本机不同，不能恢复：");
            break;
        case DatabaseCopyProblem::Damaged:
            refusal = QStringLiteral("恢复文件已损坏，或者不是本系统的备份文件：");
            break;
    }
    RemoveDatabaseFile(checked);
    return {refusal + Shown(candidate), {}};
}

SwapOutcome SwapInDatabaseFile(TvexmorDMForm& dataModule, const QString& liveDatabase,
                               const QString& replacement, const QString& key,
                               const QString& keptCopy) {
    dataModule.close();
    // Closing the last connection removes the log and its index; one left
    // behind belongs to another program that still has the file open.
    if (DatabaseSidecarsLeft(liveDatabase)) {
        RemoveDatabaseFile(replacement);
        dataModule.open(liveDatabase, key);
        return SwapOutcome::FileInUse;
    }
    // No old log may be replayed into the new file.
    RemoveDatabaseSidecars(replacement);
    RemoveDatabaseSidecars(liveDatabase);
    if (!RenameOver(replacement, liveDatabase)) {
        RemoveDatabaseFile(replacement);
        dataModule.open(liveDatabase, key);
        return SwapOutcome::FileInUse;
    }
    try {
        // The hook runs inside the try block, so a DatabaseError it throws takes the same way back
        // as a real failure to open.
        PassStep(MaintenanceStep::OpenSwappedFile);
        dataModule.open(liveDatabase, key);
        return SwapOutcome::Swapped;
    } catch (const DatabaseError&) {
        // The swapped-in file has to be closed before the kept copy is renamed over it. Without a
        // kept copy, or when copying it fails, the original error goes on to the caller and the
        // data module remains closed.
        dataModule.close();
        if (keptCopy.isEmpty() || !CopyClosedFile(keptCopy, liveDatabase)) throw;
        dataModule.open(liveDatabase, key);
        return SwapOutcome::RestoredKeptCopy;
    }
}

QString CompactedFilePath(const QString& liveDatabase) {
    // The file lies in the live file's own folder, so the final rename stays within one file
    // system.
    return QFileInfo(liveDatabase).absoluteDir().filePath(QStringLiteral("club1.cld"));
}

namespace {

void RemoveCompactedFile(const QString& compacted) {
    RemoveDatabaseFile(compacted);
    QFile::remove(compacted + QStringLiteral(".part"));
}

// Writes the compacted copy and checks it against the live file; false when
// it is not the same database.
bool ExportCompactedCopy(const QString& liveDatabase, const QString& compacted,
                         const QString& key) {
    QMap<QString, qint64> liveCounts;
    QStringList liveSchema;
    {
        Connection source;
        source.open(liveDatabase, key);
        // The connection opens files without creating them, and an attached
        // file is opened the same way: the new file starts empty.
        if (!CreatePrivateFile(compacted)) return false;
        Query attach(source, QStringLiteral("ATTACH DATABASE :file AS compacted KEY :key"));
        attach.bindText(QStringLiteral("file"), compacted);
        attach.bindText(QStringLiteral("key"), key);
        attach.exec();
        // sqlcipher_export is a function called from a select, so the export happens when the
        // query is opened; its result row is not needed.
        Query exportAll(source, QStringLiteral("SELECT sqlcipher_export('compacted')"));
        exportAll.open();
        exportAll.close();
        // Detaching closes the new file on this connection, so that the check below can open it by
        // itself.
        Query detach(source, QStringLiteral("DETACH DATABASE compacted"));
        detach.exec();
        // Counts and schema are taken from the main database after the detach, so they describe
        // the live file alone.
        liveCounts = TableRowCounts(source);
        liveSchema = SchemaObjects(source);
        source.close();
    }
    if (CheckDatabaseCopy(compacted, key) != DatabaseCopyProblem::None) return false;
    Connection result;
    result.open(compacted, key);
    // The check before this finds damage and absent tables; this comparison also finds lost rows
    // and lost indexes or triggers. One row fewer in a single table is enough to refuse the copy.
    const bool same = TableRowCounts(result) == liveCounts && SchemaObjects(result) == liveSchema;
    result.close();
    return same;
}

}  // namespace

bool CompactLiveDatabase(TvexmorDMForm& dataModule, const QString& liveDatabase,
                         const QString& key) {
    const QString compacted = CompactedFilePath(liveDatabase);
    dataModule.close();
    bool done = false;
    try {
        if (!DatabaseSidecarsLeft(liveDatabase)) {
            RemoveCompactedFile(compacted);
            // The sidecars are looked for again after the export, because another program may have
            // opened the live file while it ran. Its writes would be missing from the compacted
            // copy.
            if (ExportCompactedCopy(liveDatabase, compacted, key) &&
                !DatabaseSidecarsLeft(liveDatabase)) {
                PassStep(MaintenanceStep::RenameCompacted);
                RemoveDatabaseSidecars(compacted);
                RemoveDatabaseSidecars(liveDatabase);
                done = RenameOver(compacted, liveDatabase);
            }
        }
    } catch (const DatabaseError&) {
        done = false;
    }
    // After a successful rename the compacted name no longer exists, so there is something to
    // remove only on failure.
    if (!done) RemoveCompactedFile(compacted);
    // Stands after the try block so that the database is opened again whether or not it was
    // replaced. An error from this open is not caught here.
    dataModule.open(liveDatabase, key);
    return done;
}

const QStringList& CleanedTables() {
    static const QStringList tables = {
        QStringLiteral("单据汇总"),     QStringLiteral("单据明细"), QStringLiteral("调拨单号"),
        QStringLiteral("兑换商品记录"), QStringLiteral("费用收入"), QStringLiteral("顾客开单"),
        QStringLiteral("顾客消费"),     QStringLiteral("技师提醒"), QStringLiteral("结帐单"),
        QStringLiteral("结帐单号"),     QStringLiteral("结帐清单"), QStringLiteral("进货单号"),
        QStringLiteral("开单帐号"),     QStringLiteral("开房提醒"), QStringLiteral("损溢单号"),
        QStringLiteral("退货单号"),     QStringLiteral("销售单号"), QStringLiteral("预订包间"),
        QStringLiteral("员工提成"),
    };
    return tables;
}

void CleanUpDatabase(Connection& db, std::function<void()> afterCommit) {
    TransactionGuard guard(db);
    for (const QString& table : CleanedTables()) {
        // The names are the fixed list above, never typed text.
        ChangeQuery(QStringLiteral("delete from [%1]").arg(table)).exec();
    }
    // Units and technicians are master data: their rows stay, and only state, guest and head count
    // are reset.
    Query& units =
        ChangeQuery(QStringLiteral("update [手牌房间] set [状态]=:zt, [来宾手牌]='', [人数]=0"));
    units.bindText(QStringLiteral("zt"), QStringLiteral("可供"));
    units.exec();
    Query& technicians =
        ChangeQuery(QStringLiteral("update [技师] set [当前状态]=:zt, [当前服务对象]=''"));
    technicians.bindText(QStringLiteral("zt"), QStringLiteral("闲"));
    technicians.exec();
    ChangeQuery(QStringLiteral("delete from [即时提醒]")).exec();
    // The callback is handed to the guard before the commit, since it belongs to that commit; an
    // empty one is not registered.
    if (afterCommit) guard.afterCommit(std::move(afterCommit));
    guard.commit();
}

MaintenanceStepHook SetMaintenanceStepHook(MaintenanceStepHook hook) {
    // A moved-from std::function has an unspecified content, so the slot is assigned again at
    // once. Returning the old hook lets a test put it back.
    MaintenanceStepHook previous = std::move(StepHook());
    StepHook() = std::move(hook);
    return previous;
}
