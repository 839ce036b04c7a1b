/*
 * Checks that creating a database gives an encrypted file holding the superuser's first password,
 * and that a refusal or a failing script leaves no new file and changes no existing one.
 * CreateNewDatabase is tested as the program calls it, while CreateDatabaseFromScripts takes its
 * scripts from the test, so that they can break at a chosen point. Results are read back through a
 * separate Connection or as raw bytes.
 */
#include "db/new_database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "db/new_database_from_scripts.h"
#include "db/password_form.h"
#include "platform/data/connection.h"
#include "platform/data/database_error.h"
#include "platform/data/query.h"

namespace {

const QString kKey = QStringLiteral("new-db-key-1");
const QString kSuperPassword = QStringLiteral("first-密码");

// An unreadable file gives the same empty result as an empty one, so a caller must check that the
// file exists or compare with known content.
QByteArray ContentOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Hidden files are listed too, so a leftover with a leading dot is seen. A folder that does not
// exist gives an empty list.
QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

class NewDatabaseTest : public ::testing::Test {
  protected:
    QString path(const QString& relative = QStringLiteral("data/club.cld")) const {
        return QDir(dir_.path()).filePath(relative);
    }

  private:
    QTemporaryDir dir_;
};

TEST_F(NewDatabaseTest, CreatesMissingFoldersAndAnEncryptedFileThatOpensOnlyWithItsKey) {
    const QString file = path(QStringLiteral("a/b/c/club.cld"));
    CreateNewDatabase(file, kKey, kSuperPassword);

    // Must come first: for a missing file ContentOf returns nothing, and the header check below
    // would pass.
    ASSERT_TRUE(QFileInfo::exists(file));
    // An unencrypted SQLite file begins with this text.
    EXPECT_FALSE(ContentOf(file).startsWith("SQLite format 3")) << "the file is not encrypted";
    {
        // This connection goes out of scope before the wrong keys are tried.
        Connection right;
        right.open(file, kKey);
        Query q(right, QStringLiteral("select count(*) from [操作人员]"));
        q.open();
        EXPECT_GE(q.field(0).asInt(), 1);
    }
    Connection wrong;
    // First a wrong key, then no key, as for a plain database.
    EXPECT_THROW(wrong.open(file, QStringLiteral("pq35nv91mdkx")), DatabaseError);
    EXPECT_THROW(wrong.open(file, QString()), DatabaseError);
}

TEST_F(NewDatabaseTest, SuperUserGetsTheFirstPasswordInTheHashedForm) {
    CreateNewDatabase(path(), kKey, kSuperPassword);
    Connection db;
    db.open(path(), kKey);
    Query q(db, QStringLiteral("select [操作密码] from [操作人员] where [操作人员]=:czry"));
    q.bindText(QStringLiteral("czry"), QStringLiteral("超级用户"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    const QString stored = q.field(0).asString();
    EXPECT_TRUE(IsHashedPassword(stored)) << stored.toStdString();
    EXPECT_TRUE(MatchOperatorPassword(kSuperPassword, stored));
    // "first-" is the ASCII beginning of the real password, so a form that lost the Chinese
    // characters would wrongly match here.
    EXPECT_FALSE(MatchOperatorPassword(QStringLiteral("first-"), stored));
}

TEST_F(NewDatabaseTest, RefusesAnExistingFileAndLeavesItUntouched) {
    const QString file = path();
    QDir().mkpath(QFileInfo(file).absolutePath());
    {
        QFile existing(file);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("precious data that is no database");
    }
    try {
        CreateNewDatabase(file, kKey, kSuperPassword);
        // FAIL returns from the test and throws nothing, so the handler below does not see it.
        FAIL() << "an existing file was accepted";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QFileInfo(file).fileName())) << e.message().toStdString();
    }
    EXPECT_EQ(ContentOf(file), QByteArray("precious data that is no database"));
    // The exact list also shows that no journal or temporary file was left beside the existing
    // one.
    EXPECT_EQ(FilesIn(QFileInfo(file).absolutePath()), QStringList{QStringLiteral("club.cld")});
}

TEST_F(NewDatabaseTest, RefusesAnExistingDatabaseAndItStillOpens) {
    CreateNewDatabase(path(), kKey, kSuperPassword);
    const QByteArray before = ContentOf(path());
    // The key and password differ from the first ones, so an overwrite would show in the bytes and
    // in the last open.
    EXPECT_THROW(CreateNewDatabase(path(), QStringLiteral("another-key"), QStringLiteral("x")),
                 DatabaseError);
    EXPECT_EQ(ContentOf(path()), before);
    Connection db;
    EXPECT_NO_THROW(db.open(path(), kKey));
}

TEST_F(NewDatabaseTest, RefusesAnEmptyPasswordOrKeyBeforeMakingAnything) {
    // Each case empties one of the two values, and `fragment` must occur in the message, which
    // proves that the refusal was about that value.
    struct Case {
        QString key;
        QString superPassword;
        const char* fragment;
    };
    const Case cases[] = {
        {kKey, QString(), "超级用户"},
        {QString(), kSuperPassword, "database password"},
    };
    for (const Case& c : cases) {
        try {
            CreateNewDatabase(path(), c.key, c.superPassword);
            ADD_FAILURE() << "accepted an empty value";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.fragment)))
                << e.message().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(path()));
    }
}

TEST_F(NewDatabaseTest, AFailingScriptLeavesNoFileBehind) {
    struct Case {
        const char* name;
        QString schema;
        QString rows;
    };
    // The first case fails only at the statement added after the regular rows. The second has no
    // bad statement but no superuser row to take the password. The third has a syntax error behind
    // a valid table.
    const Case cases[] = {
        {"rows that break", SchemaScript(),
         InitialRowsScript() + QStringLiteral("\ninsert into [no such table] values (1);\n")},
        {"rows without 超级用户", SchemaScript(), QString()},
        {"schema that breaks", QStringLiteral("create table [t] ([a] text); create tabel;"),
         QString()},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(CreateDatabaseFromScripts(path(), kKey, kSuperPassword, c.schema, c.rows),
                     DatabaseError)
            << c.name;
        // Checked after each case because they share one path: a file left by one would make the
        // next fail for another reason.
        EXPECT_TRUE(FilesIn(QFileInfo(path()).absolutePath()).isEmpty())
            << c.name << ": " << FilesIn(QFileInfo(path()).absolutePath()).join(' ').toStdString();
    }
    // And the path is free for the next try.
    EXPECT_NO_THROW(CreateNewDatabase(path(), kKey, kSuperPassword));
}

TEST(NewDatabaseScripts, AreCompiledIntoTheProgram) {
    // The operator table must come from the schema and the superuser from the rows, so swapped or
    // empty scripts are noticed.
    EXPECT_TRUE(SchemaScript().contains(QStringLiteral("[操作人员]")));
    EXPECT_TRUE(InitialRowsScript().contains(QStringLiteral("超级用户")));
}

}  // namespace
