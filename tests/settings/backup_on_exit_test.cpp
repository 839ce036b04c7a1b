/*
 * Exercises the backup made when the program exits: its file name and folder, the copy, the
 * pruning of old copies and the file permissions. The tests work on real files in temporary
 * folders, and the copy starts from an open database connection that the call closes whether or
 * not it succeeds. A copy counts only once it is complete; otherwise the day's earlier backup
 * stays and the log names the file. Tests that make a second backup must therefore reopen the
 * connection first.
 */
#include "settings/backup_on_exit.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include "core/settings_file.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "support/database_fixture.h"
#include "support/window_seams.h"

namespace {

// Makes a one-byte file. The assertion inside leaves only this helper, so a test goes on after a
// failed open, though it is marked as failed.
void Touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// Sets a file's modification time to `when` (its creation time cannot be set).
void SetModified(const QString& path, const QDateTime& when) {
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = when.toSecsSinceEpoch();
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// The call can succeed without delivering a birth time, so the returned mask has to be checked as
// well as the result.
bool FileSystemRecordsBirthTimes(const QString& path) {
    struct statx stx {};
    return ::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_BTIME, &stx) == 0 &&
           (stx.stx_mask & STATX_BTIME);
}

// Folders are listed too, and the order is by name, so an exact comparison also reveals leftover
// partial files.
QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// A missing or unreadable file gives an empty array, so a comparison with known content fails for
// it too.
QByteArray ContentOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Gives the permission bits alone, or -1 when the file cannot be examined, which equals no real
// mode.
int ModeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return int(st.st_mode & 07777);
}

// Keeps what the program writes to its log while it lives.
class LogCapture {
  public:
    // Qt takes a plain function pointer, so the handler can capture nothing and the lines live in
    // a static list. It is cleared here to keep out lines from an earlier test.
    LogCapture() {
        lines().clear();
        previous_ = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { lines() << text; });
    }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    bool holds(const QString& part) const { return !lines().filter(part).isEmpty(); }

  private:
    static QStringList& lines() {
        static QStringList kept;
        return kept;
    }
    QtMessageHandler previous_;
};

TEST(AutomaticBackupFiles, AreNamedAfterTheDayAndLieNextToTheDataByDefault) {
    EXPECT_EQ(AutomaticBackupFileName(QDate(2024, 3, 5)), QStringLiteral("club240305.clb"));
    EXPECT_EQ(AutomaticBackupFileName(QDate(2031, 12, 31)), QStringLiteral("club311231.clb"));

    QTemporaryDir program;
    const QString ini = program.filePath(QStringLiteral("club.INI"));
    EXPECT_EQ(AutomaticBackupFolder(program.path(), ini), program.path() + "/backup/auto");
    // Asking for the folder only reads the settings and must not create the file.
    EXPECT_FALSE(QFile::exists(ini));
    WriteSetting(ini, QStringLiteral("backup"), QStringLiteral("auto_folder"),
                 QStringLiteral("bak"));
    // A relative setting is placed under the program's folder, while the absolute path below is
    // taken as it stands.
    EXPECT_EQ(AutomaticBackupFolder(program.path(), ini), program.path() + "/bak");
    WriteSetting(ini, QStringLiteral("backup"), QStringLiteral("auto_folder"),
                 QStringLiteral("/srv/qmbak"));
    EXPECT_EQ(AutomaticBackupFolder(program.path(), ini), QStringLiteral("/srv/qmbak"));
}

TEST(PruneAutomaticBackups, DeletesOnlyBackupsCreatedMoreThan30DaysAgo) {
    QTemporaryDir folder;
    const QDate today(2024, 3, 31);
    const auto utc = [](const QDate& d, const QTime& t) { return QDateTime(d, t, Qt::UTC); };
    // The limit counts calendar days. With today at 31 March, 30 days back is 1 March, kept even
    // at 00:00:00, while 29 February is deleted even at 23:59:59. The extension matches in either
    // case, so OLD.CLB goes, but the ending must be exactly .clb, so the .part file stays.
    const QMap<QString, QDateTime> created = {
        {QStringLiteral("club240229.clb"), utc(today.addDays(-31), QTime(23, 59, 59))},
        {QStringLiteral("club240301.clb"), utc(today.addDays(-30), QTime(0, 0, 0))},
        {QStringLiteral("club240331.clb"), utc(today, QTime(8, 0))},
        {QStringLiteral("OLD.CLB"), utc(today.addDays(-90), QTime(12, 0))},
        {QStringLiteral("notes.txt"), utc(today.addDays(-90), QTime(12, 0))},
        {QStringLiteral("club.clb.part"), utc(today.addDays(-90), QTime(12, 0))},
    };
    for (auto it = created.begin(); it != created.end(); ++it) Touch(folder.filePath(it.key()));
    // A folder with a matching name; the callback below reports it as 90 days old, so only its
    // being a folder keeps it.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("archive.clb")));

    PruneAutomaticBackups(folder.path(), today, [&](const QString& path) {
        const QString name = QFileInfo(path).fileName();
        return created.contains(name) ? created.value(name) : utc(today.addDays(-90), QTime());
    });
    EXPECT_EQ(FilesIn(folder.path()),
              (QStringList{QStringLiteral("archive.clb"), QStringLiteral("club.clb.part"),
                           QStringLiteral("club240301.clb"), QStringLiteral("club240331.clb"),
                           QStringLiteral("notes.txt")}));
}

TEST(PruneAutomaticBackups, UsesTheBirthTimeOrTheModificationTimeWhereThereIsNone) {
    QTemporaryDir folder;
    const QDateTime longAgo = QDateTime::currentDateTimeUtc().addDays(-40);
    const QString old = folder.filePath(QStringLiteral("club000101.clb"));
    const QString young = folder.filePath(QStringLiteral("club000102.clb"));
    const QString other = folder.filePath(QStringLiteral("club000101.txt"));
    Touch(old);
    Touch(young);
    Touch(other);
    // Only the modification time moves 40 days back; a recorded birth time remains the moment of
    // the test.
    SetModified(old, longAgo);
    SetModified(other, longAgo);

    const bool birthTimes = FileSystemRecordsBirthTimes(old);
    const QDateTime seen = FileCreationTimeUtc(old);
    if (birthTimes) {
        EXPECT_GT(seen, longAgo.addDays(30)) << "the birth time, not the modification time";
    } else {
        EXPECT_EQ(seen.toSecsSinceEpoch(), longAgo.toSecsSinceEpoch());
    }
    PruneAutomaticBackups(folder.path(), QDate::currentDate());
    // Where birth times exist the file is new and stays; elsewhere the old modification time
    // counts and it is deleted. One comparison covers both cases.
    EXPECT_EQ(QFile::exists(old), birthTimes);
    EXPECT_TRUE(QFile::exists(young));
    EXPECT_TRUE(QFile::exists(other));
    // A missing file has no time at all, and callers must be ready for an invalid value.
    EXPECT_FALSE(FileCreationTimeUtc(folder.filePath(QStringLiteral("missing.clb"))).isValid());
}

class BackupOnExitTest : public DatabaseFixture {
  protected:
    QString backupFolder() { return folder().file(QStringLiteral("backup/auto")); }
    QString backupOf(const QDate& day) {
        return backupFolder() + QLatin1Char('/') + AutomaticBackupFileName(day);
    }
    void reopen() { dm().open(folder().databasePath(), kTestDatabaseKey); }
    // Reads through a second connection with the same key, which proves that the backup opens as a
    // database and is more than a file of the right name.
    QString companyIn(const QString& file) {
        Connection copy;
        copy.open(file, kTestDatabaseKey);
        Query q(copy, QStringLiteral("select [用户名称] from [用户信息]"));
        q.open();
        const QString name = q.field(0).asString();
        q.close();
        copy.close();
        return name;
    }

    FixedClock clock{QDateTime(QDate(2024, 3, 15), QTime(22, 0))};
    const QDate today{2024, 3, 15};
};

TEST_F(BackupOnExitTest, CopiesTheDatabaseConsistentlyAndLeavesTheConnectionClosed) {
    // Written just before the exit, so the change may still sit in the -wal file, where a plain
    // copy of the main file would miss it.
    execute(QStringLiteral("update [用户信息] set [用户名称]='备份前写入'"));
    BackupOnExit(dm(), folder().databasePath(), backupFolder(), today);
    EXPECT_FALSE(db().isOpen());
    ASSERT_TRUE(QFile::exists(backupOf(today)));
    EXPECT_EQ(companyIn(backupOf(today)), QStringLiteral("备份前写入"));
    EXPECT_EQ(FilesIn(backupFolder()), QStringList{AutomaticBackupFileName(today)});
}

TEST_F(BackupOnExitTest, ASecondExitTheSameDayReplacesThatDaysBackup) {
    execute(QStringLiteral("update [用户信息] set [用户名称]='第一次'"));
    BackupOnExit(dm(), folder().databasePath(), backupFolder(), today);
    // The first backup closed the connection, and a closed one gives no new copy.
    reopen();
    execute(QStringLiteral("update [用户信息] set [用户名称]='第二次'"));
    BackupOnExit(dm(), folder().databasePath(), backupFolder(), today);
    EXPECT_EQ(FilesIn(backupFolder()), QStringList{AutomaticBackupFileName(today)});
    EXPECT_EQ(companyIn(backupOf(today)), QStringLiteral("第二次"));
}

TEST_F(BackupOnExitTest, AClosedConnectionIsNeverCopiedAsAPlainFile) {
    ASSERT_TRUE(QDir().mkpath(backupFolder()));
    // The one-byte content marks the day's earlier backup, so any overwrite shows up.
    Touch(backupOf(today));
    dm().close();
    const LogCapture log;
    BackupOnExit(dm(), folder().databasePath(), backupFolder(), today);
    EXPECT_EQ(ContentOf(backupOf(today)), QByteArray("x"));
    EXPECT_EQ(FilesIn(backupFolder()), QStringList{AutomaticBackupFileName(today)});
    EXPECT_TRUE(log.holds(AutomaticBackupFileName(today)));
}

TEST_F(BackupOnExitTest, ACopyOfADamagedFileNeverReplacesTheDaysGoodBackup) {
    BackupOnExit(dm(), folder().databasePath(), backupFolder(), today);
    const QByteArray good = ContentOf(backupOf(today));
    // An empty result would make the later comparison pass for two missing files.
    ASSERT_FALSE(good.isEmpty());

    // A page the open itself does not read: the last one of the file.
    const QString database = folder().databasePath();
    {
        QFile file(database);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_GT(file.size(), 4096);
        // Overwrites 64 bytes in place, so the file keeps its size and only reading that page can
        // reveal the damage.
        file.seek(file.size() - 600);
        file.write(QByteArray(64, '\x5a'));
    }
    reopen();
    const LogCapture log;
    BackupOnExit(dm(), database, backupFolder(), today);
    EXPECT_FALSE(db().isOpen());
    EXPECT_EQ(ContentOf(backupOf(today)), good);
    EXPECT_EQ(FilesIn(backupFolder()), QStringList{AutomaticBackupFileName(today)});
    EXPECT_TRUE(log.holds(AutomaticBackupFileName(today)));
}

TEST_F(BackupOnExitTest, AFolderThatTakesNoFileLeavesNoPartAndIsLogged) {
    // Not even root may create a file here.
    const QString unwritable = QStringLiteral("/proc/self");
    const LogCapture log;
    BackupOnExit(dm(), folder().databasePath(), unwritable, today);
    // The exit goes on without a backup, so the connection must be closed after a failure too.
    EXPECT_FALSE(db().isOpen());
    EXPECT_FALSE(QFile::exists(unwritable + QLatin1Char('/') + AutomaticBackupFileName(today) +
                               QStringLiteral(".part")));
    EXPECT_TRUE(log.holds(AutomaticBackupFileName(today)));
}

TEST_F(BackupOnExitTest, TheDatabaseItsSidecarsAndEveryBackupAreTheOwnersOnly) {
    const QString database = folder().databasePath();
    // A write through the open connection brings the -wal and -shm files into being, so their
    // modes can be checked.
    execute(QStringLiteral("update [用户信息] set [用户名称]='写入'"));
    for (const QString& file : {database, database + "-wal", database + "-shm"}) {
        ASSERT_TRUE(QFile::exists(file)) << qPrintable(file);
        EXPECT_EQ(ModeOf(file), 0600) << qPrintable(file);
    }
    BackupOnExit(dm(), database, backupFolder(), today);
    EXPECT_EQ(ModeOf(backupOf(today)), 0600);

    // A file left readable by others (copied in by hand) is narrowed at open.
    ASSERT_EQ(::chmod(QFile::encodeName(database).constData(), 0644), 0);
    reopen();
    EXPECT_EQ(ModeOf(database), 0600);
}

TEST_F(BackupOnExitTest, AFolderThatCannotBeMadeGivesNoCopyAndTouchesNothing) {
    // A plain file stands where a parent folder is needed, so creating the path below it must
    // fail.
    const QString blocker = folder().file(QStringLiteral("blocker"));
    Touch(blocker);
    BackupOnExit(dm(), folder().databasePath(), blocker + QStringLiteral("/auto"), today);
    EXPECT_FALSE(db().isOpen());
    EXPECT_TRUE(QFileInfo(blocker).isFile());
}

TEST_F(BackupOnExitTest, OldBackupsArePrunedAfterTheCopyAndOthersKept) {
    ASSERT_TRUE(QDir().mkpath(backupFolder()));
    const QString other = backupFolder() + QStringLiteral("/readme.txt");
    Touch(other);
    // The name carries yesterday's date, but pruning goes by creation time, which is the moment of
    // this test.
    const QString young = backupOf(today.addDays(-1));
    Touch(young);
    BackupOnExit(dm(), folder().databasePath(), backupFolder(), today);
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_TRUE(QFile::exists(young));
    EXPECT_TRUE(QFile::exists(backupOf(today)));
}

TEST_F(BackupOnExitTest, AFailedCopyKeepsTheOldBackups) {
    ASSERT_TRUE(QDir().mkpath(backupFolder()));
    const QString old = backupOf(today.addDays(-60));
    Touch(old);
    // Where the file system keeps no birth time, this makes the file 60 days old to the pruning,
    // well past the limit.
    SetModified(old, QDateTime(today.addDays(-60), QTime(12, 0), Qt::UTC));
    dm().close();
    // The connection is closed and the path names no file, so no copy can be made. Pruning has to
    // wait for a successful copy, or repeated failures would in time remove the last usable
    // backups.
    BackupOnExit(dm(), folder().file(QStringLiteral("data/missing.cld")), backupFolder(), today);
    EXPECT_FALSE(QFile::exists(backupOf(today)));
    EXPECT_TRUE(QFile::exists(old));
}

}  // namespace
