/*
 * Checks which cause DiagnoseDatabaseFile gives for a database file that cannot be used. Each case
 * in the table has a function that puts one kind of file, or nothing, at a fresh path, which is
 * then diagnosed with kTestDatabaseKey. Missing read permission has a test of its own, because it
 * depends on the user running it.
 */
#include "platform/data/database_file_problem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/data/connection.h"
#include "platform/data/sqlite.h"
#include "support/database_fixture.h"

namespace {

// A plain SQLite database, as another program would leave it: not encrypted.
void WritePlainSqliteFile(const QString& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    // SQLite writes nothing until the first change, so without a table this file would be empty
    // and repeat the empty-file case.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t(x)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    // The file is flushed and closed when f leaves scope, before the diagnosis reads it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(DiagnoseDatabaseFile, TellsAWrongPasswordFromADamagedOrForeignFile) {
    struct Case {
        const char* what;
        std::function<void(const QString& path)> make;
        DatabaseFileProblem problem;
    };
    const Case cases[] = {
        {"no file", [](const QString&) {}, DatabaseFileProblem::Missing},
        {"another password",
         [](const QString& path) {
             // This is a sound database under a different key, closed before the diagnosis opens
             // it.
             Connection other;
             other.create(path, QStringLiteral("another-key"));
             other.executeScript(QStringLiteral("CREATE TABLE t(x);"));
             other.close();
         },
         DatabaseFileProblem::WrongPassword},
        {"empty file", [](const QString& path) { WriteBytes(path, {}); },
         DatabaseFileProblem::Damaged},
        {"a text file", [](const QString& path) { WriteBytes(path, "hello, world\n"); },
         DatabaseFileProblem::Damaged},
        {"cut short",
         [](const QString& path) {
             CopyTemplateDatabase(path);
             // The first 1000 bytes stay as they were, so the file is neither empty nor foreign,
             // only incomplete.
             QFile::resize(path, 1000);
         },
         DatabaseFileProblem::Damaged},
        {"a plain SQLite file", WritePlainSqliteFile, DatabaseFileProblem::Damaged},
        {"a folder", [](const QString& path) { QDir().mkpath(path); },
         DatabaseFileProblem::Damaged},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps the path free of what an earlier case left, which the
        // "no file" case depends on.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("club.cld"));
        c.make(path);
        EXPECT_EQ(DiagnoseDatabaseFile(path, kTestDatabaseKey), c.problem) << c.what;
    }
}

TEST(DiagnoseDatabaseFile, AFileThisUserCannotReadIsNoWrongPassword) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("club.cld"));
    CopyTemplateDatabase(path);
    // The content is an intact database, so only the refused read can decide the answer.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    EXPECT_EQ(DiagnoseDatabaseFile(path, kTestDatabaseKey), DatabaseFileProblem::Unreadable);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace
