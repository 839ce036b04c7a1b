/*
 * Drives Connection against real files in a temporary folder, from opening and creating through
 * encryption, nested transactions, backup and scripts to work queued for after a commit. The plain
 * tests build their own Connection and path, because they look at what is on disk before, after or
 * without a successful open. The ScratchDatabase tests work through the fixture's db(), execute()
 * and scalar(). Refusals are expected as DatabaseError, and errorOf turns them into text so that a
 * test can check what the message names.
 */
#include "platform/data/connection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/data/database_error.h"
#include "platform/data/query.h"
#include "platform/data/run_after_commit.h"
#include "scratch_database.h"
#include "support/temp_program_folder.h"

namespace {

// An empty result means the action threw no DatabaseError, so callers test for failure with
// isEmpty() or contains(). Any other exception type passes through and fails the test.
QString errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DatabaseError& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

// The table name is pasted into the SQL, so pass fixed names only. count(*) yields one row even
// for an empty table, which is why field(0) is read without an eof check. The count runs on the
// given connection and so includes its own uncommitted rows.
qint64 countRows(Connection& db, const QString& table) {
    Query q(db, "select count(*) from " + table);
    q.open();
    return q.field(0).asInt();
}

}  // namespace

TEST(ConnectionOpen, MissingFileIsRefusedByNameAndNotCreated) {
    TempProgramFolder folder;
    const QString path = folder.databasePath();
    Connection db;
    const QString error = errorOf([&] { db.open(path, kScratchKey); });
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    // SQLite can create a missing file on open; a mistyped path would then leave a new, empty
    // database behind.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(db.isOpen());
}

TEST(ConnectionOpen, WrongKeyIsRefusedByName) {
    TempProgramFolder folder;
    const QString path = folder.databasePath();
    {
        // The block destroys the creating connection before the file is opened again under another
        // key.
        Connection db;
        db.create(path, kScratchKey);
        db.executeScript("create table t (a integer); insert into t values (1);");
    }
    Connection db;
    const QString error = errorOf([&] { db.open(path, "not-the-key"); });
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    EXPECT_TRUE(error.contains("password")) << error.toStdString();
    // A refused open has to leave the object closed and reusable, since the next open goes through
    // this same db.
    EXPECT_FALSE(db.isOpen());

    db.open(path, kScratchKey);  // the right key still opens it
    EXPECT_EQ(countRows(db, "t"), 1);
}

TEST(ConnectionOpen, FilesThatAreNoDatabaseAreRefusedByName) {
    TempProgramFolder folder;
    struct Case {
        const char* name;
        QByteArray content;
    };
    // The text case is 42 bytes repeated 100 times, 4200 bytes, well past the length of an SQLite
    // header. The empty case matters because SQLite itself accepts a zero-length file as a new
    // database.
    const Case cases[] = {
        {"text.cld", QByteArray("this is a plain text file, not a database\n").repeated(100)},
        {"empty.cld", QByteArray()},
    };
    for (const Case& c : cases) {
        const QString path = folder.file(c.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        Connection db;
        const QString error = errorOf([&] { db.open(path, kScratchKey); });
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << c.name;
        EXPECT_FALSE(db.isOpen()) << c.name;
        // An open that wrote a header before failing would show here, for instance as an empty
        // file that is no longer 0 bytes.
        EXPECT_EQ(QFileInfo(path).size(), c.content.size()) << c.name << " was changed";
    }
}

TEST(ConnectionCreate, RefusesAnExistingFileAndAnEmptyKey) {
    TempProgramFolder folder;
    const QString path = folder.databasePath();
    Connection db;
    EXPECT_FALSE(errorOf([&] { db.create(path, ""); }).isEmpty());
    // The empty key must be refused before anything is written. A leftover file would also make
    // the next create fail, as create does not accept an existing path.
    EXPECT_FALSE(QFileInfo::exists(path));

    db.create(path, kScratchKey);
    db.executeScript("create table t (a integer); insert into t values (7);");
    db.close();

    Connection other;
    EXPECT_TRUE(errorOf([&] { other.create(path, kScratchKey); }).contains("exists"));
    other.open(path, kScratchKey);
    EXPECT_EQ(countRows(other, "t"), 1);  // the refused create left the file alone
}

TEST(ConnectionCreate, FileIsEncrypted) {
    TempProgramFolder folder;
    const QString path = folder.databasePath();
    {
        // SQLite moves the WAL into the main file when the last connection closes. Leaving the
        // block first makes sure the bytes read below are those that hold the table and its row.
        Connection db;
        db.create(path, kScratchKey);
        db.executeScript(
            "create table secret_table (a text); insert into secret_table values "
            "('readable-marker');");
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // In an unencrypted SQLite file all three would be readable: the header at the very start, the
    // row's text, and the table name in the stored schema.
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains("readable-marker"));
    EXPECT_FALSE(bytes.contains("secret_table"));
}

TEST(ConnectionCreate, TheFileAndItsSidecarsAreTheOwnersOnly) {
    TempProgramFolder folder;
    const QString path = folder.databasePath();
    Connection db;
    db.create(path, kScratchKey);
    db.executeScript("create table t (a text); insert into t values ('x');");
    // The connection stays open during the checks, because SQLite normally deletes the -wal and
    // -shm files when the last connection closes.
    for (const QString& file : {path, path + "-wal", path + "-shm"}) {
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        // Masking out read and write for the owner leaves only bits that must not be set. Mode
        // 0600 leaves nothing and passes; 0644 would leave the read bits of group and others and
        // fail.
        EXPECT_EQ(QFile::permissions(file) &
                      ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
                  QFile::Permissions())
            << file.toStdString();
    }
}

// The WAL mode is stored in the file, but the other three settings belong to the connection, so
// they have to hold after every open. The busy timeout is in milliseconds: a locked database is
// waited for at least one second.
TEST_F(ScratchDatabase, ConnectionRunsInWalWithFullSyncAndBusyTimeout) {
    EXPECT_EQ(scalar("PRAGMA journal_mode").toString(), "wal");
    EXPECT_EQ(scalar("PRAGMA synchronous").toLongLong(), 2);  // FULL
    EXPECT_EQ(scalar("PRAGMA foreign_keys").toLongLong(), 0);
    EXPECT_GE(scalar("PRAGMA busy_timeout").toLongLong(), 1000);
}

// SQLite refuses a BEGIN inside a transaction, so nesting is something Connection provides, and
// transactionDepth() tells how many levels are open.
TEST_F(ScratchDatabase, NestedTransactionsRollBackLevelByLevel) {
    execute("create table t (a integer)");

    // Inner rolled back: the outer level's writes stay and commit.
    db().begin();
    execute("insert into t values (1)");
    db().begin();
    execute("insert into t values (2)");
    EXPECT_EQ(db().transactionDepth(), 2);
    db().rollback();
    EXPECT_EQ(db().transactionDepth(), 1);
    execute("insert into t values (3)");
    db().commit();
    EXPECT_EQ(db().transactionDepth(), 0);
    // group_concat joins rows as they reach it, hence the sorted subquery. Row 2 went with the
    // inner rollback.
    EXPECT_EQ(scalar("select group_concat(a) from (select a from t order by a)").toString(), "1,3");

    // Outer rolled back: everything since its begin is gone, inner commits too.
    db().begin();
    execute("insert into t values (4)");
    db().begin();
    execute("insert into t values (5)");
    db().commit();
    db().rollback();
    // The inner commit of row 5 only handed it to the outer level, whose rollback removed 4 and 5
    // together. Rows 1 and 3 remain.
    EXPECT_EQ(countRows(db(), "t"), 2);

    // At depth 0 there is no level to end, and both calls report that instead of doing nothing.
    EXPECT_THROW(db().commit(), DatabaseError);
    EXPECT_THROW(db().rollback(), DatabaseError);
}

TEST_F(ScratchDatabase, GuardRollsBackWhenLeftWithoutCommit) {
    execute("create table t (a integer)");
    {
        TransactionGuard outer(db());
        execute("insert into t values (1)");
        try {
            TransactionGuard inner(db());
            execute("insert into t values (2)");
            // Unwinding destroys the inner guard before the catch block is entered, so its
            // rollback is done by the time the rows are counted.
            throw std::runtime_error("a step failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(countRows(db(), "t"), 1);  // only the inner level was undone
        outer.commit();
    }
    {
        TransactionGuard left(db());
        execute("insert into t values (3)");
    }
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(countRows(db(), "t"), 1);

    // Committed work survives reopening the file.
    const QString path = db().path();
    db().close();
    db().open(path, kScratchKey);
    EXPECT_EQ(countRows(db(), "t"), 1);
}

TEST_F(ScratchDatabase, BackupCopyOpensWithTheKeyAndHoldsUncheckpointedRows) {
    execute("create table t (id integer primary key autoincrement, a text collate nocase)");
    // Writes that are still in the WAL (no checkpoint yet) must reach the copy.
    {
        TransactionGuard guard(db());
        Query insert(db(), "insert into t (a) values (:a)");
        // The values 0 to 299 get the ids 1 to 300, so id 300 holds "row 299", which is looked up
        // in the copy below.
        for (int i = 0; i < 300; ++i) {
            insert.bindText("a", QString("row %1").arg(i));
            insert.exec();
        }
        guard.commit();
    }
    // Without a filled WAL the test would prove nothing about rows that are not yet in the main
    // file, so it stops here.
    ASSERT_TRUE(QFileInfo::exists(db().path() + "-wal"));
    ASSERT_GT(QFileInfo(db().path() + "-wal").size(), 0);

    const QString target = folder().file("backup/club.clb");
    QDir().mkpath(QFileInfo(target).absolutePath());
    db().backupTo(target);
    // This row separates the two backups: a copy with 301 rows can only come from the second one,
    // while a kept first copy would hold 300.
    execute("insert into t (a) values ('after the backup')");

    // A second backup replaces the first.
    db().backupTo(target);

    Connection copy;
    copy.open(target, kScratchKey);
    EXPECT_EQ(countRows(copy, "t"), 301);
    Query q(copy, "select a from t where id = 300");
    q.open();
    EXPECT_EQ(q.field("a").asString(), "row 299");
    // No partial file may remain beside the finished backup.
    EXPECT_EQ(QFileInfo(target + ".part").exists(), false);

    Connection wrong;
    EXPECT_THROW(wrong.open(target, "not-the-key"), DatabaseError);
    EXPECT_THROW(db().backupTo(db().path()), DatabaseError);
}

// A script runs statement by statement and stops at the first failure, without undoing what ran
// before. The error carries the failing statement alone, with its semicolon but without the line
// break in front of it.
TEST_F(ScratchDatabase, ScriptErrorNamesTheFailingStatement) {
    try {
        db().executeScript(
            "create table a (x integer);\ninsert into missing_table values (1);\n"
            "create table b (y integer);");
        FAIL() << "the script ran";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.statement(), "insert into missing_table values (1);");
        EXPECT_TRUE(e.message().contains("missing_table"));
    }
    EXPECT_EQ(countRows(db(), "a"), 0);  // the statements before it ran
}

TEST_F(ScratchDatabase, AfterCommitWorkRunsOnlyAfterTheOutermostCommit) {
    execute("create table t (a integer)");
    QStringList ran;
    // The returned closure holds what by value, as the parameter is gone when the work finally
    // runs, and ran by reference, so that every piece writes to the same list.
    auto note = [&ran](const QString& what) { return [&ran, what] { ran << what; }; };

    // Outside a transaction the work runs at once.
    db().afterCommit(note("now"));
    EXPECT_EQ(ran, QStringList{"now"});
    ran.clear();

    {
        TransactionGuard outer(db());
        outer.afterCommit(note("outer"));
        {
            TransactionGuard inner(db());
            inner.afterCommit(note("inner kept"));
            inner.commit();
        }
        {
            TransactionGuard dropped(db());
            dropped.afterCommit(note("inner dropped"));
        }  // rolled back: its work goes with it
        EXPECT_TRUE(ran.isEmpty()) << "nothing runs before the outermost commit";
        execute("insert into t values (1)");
        outer.commit();
    }
    // Work kept by an inner level joins the outer level's and runs in the order it was queued.
    EXPECT_EQ(ran, (QStringList{"outer", "inner kept"}));
    ran.clear();

    {
        TransactionGuard rolledBack(db());
        rolledBack.afterCommit(note("never"));
        execute("insert into t values (2)");
    }
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(countRows(db(), "t"), 1);

    // A failing piece is reported; it neither stops the rest nor undoes the
    // commit, and the commit returns as after success.
    static QStringList reported;
    // A static list can be used in the report callback without a capture. It keeps its content
    // between runs in one process, so it is emptied first.
    reported.clear();
    const AfterCommitReport previous = SetAfterCommitReport([](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const DatabaseError& e) {
            reported << e.message();
        }
    });
    TransactionGuard guard(db());
    guard.afterCommit([] { throw DatabaseError(QStringLiteral("board gone")); });
    guard.afterCommit(note("after the failure"));
    execute("insert into t values (3)");
    EXPECT_NO_THROW(guard.commit());
    // The report callback is shared beyond this test, so the previous one is put back.
    SetAfterCommitReport(previous);
    EXPECT_EQ(reported, QStringList{"board gone"});
    EXPECT_EQ(ran, QStringList{"after the failure"});
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(countRows(db(), "t"), 2);
}
