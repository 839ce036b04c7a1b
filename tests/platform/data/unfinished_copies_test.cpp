// A backup into a folder removes the unfinished copies a killed backup left
// there, and nothing else.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/data/connection.h"
#include "platform/data/database_backup.h"
#include "scratch_database.h"

namespace {

// ASSERT_TRUE needs a function that returns void. On failure it leaves this helper, not the test
// that called it.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that can't be opened reads as empty, which never equals the "mine: ..." bytes expected
// below.
QByteArray BytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(ScratchDatabase, ABackupRemovesTheUnfinishedCopiesLeftInItsFolderAndNothingElse) {
    execute("create table t (a text)");
    execute("insert into t values ('kept')");
    const QString dir = folder().file("backup");
    QDir().mkpath(dir);
    // None of these belongs to club.clb, the copy about to be written, so the cleanup can't go by
    // the target's own name.
    const QStringList leftovers = {
        "club_before_cleanup_20240301101010.clb.part",
        "club_before_cleanup_20240301101010.clb.part-journal",
        "club240301.clb.part",
        "club240301.clb.part-wal",
        "club240301.clb.part-shm",
        "club_before_restore_20240302090000.clb.part-journal",  // its part already gone
    };
    // The first two have no .part ending; the last two have it, but without .clb before it.
    const QStringList kept = {
        "club_before_cleanup_20240228101010.clb",  // a finished copy
        "club.clb-journal.txt",
        "notes.part",
        "download.zip.part",
    };
    for (const QString& name : leftovers) WriteFile(dir + "/" + name, "partial");
    for (const QString& name : kept) WriteFile(dir + "/" + name, "mine: " + name.toUtf8());

    db().backupTo(dir + "/club.clb");

    // entryList returns sorted names, so the expected list is sorted too. Comparing whole lists
    // shows a leftover that stayed as well as a file that vanished.
    QStringList expected = kept;
    expected << "club.clb";
    expected.sort();
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    for (const QString& name : kept) EXPECT_EQ(BytesOf(dir + "/" + name), "mine: " + name.toUtf8());
    Connection copy;
    // The backup has to open under the source database's key.
    copy.open(dir + "/club.clb", kScratchKey);
    EXPECT_EQ(copy.isOpen(), true);

    // A folder that does not exist, or none at all, is left alone.
    RemoveUnfinishedCopies(folder().file("missing"));
    // QDir reads an empty path as the current directory, so this is a different case from the
    // missing folder.
    RemoveUnfinishedCopies(QString());
    EXPECT_FALSE(QDir(folder().file("missing")).exists());
}

}  // namespace
