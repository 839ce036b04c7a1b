// The start removes what a backup killed midway left in the program's
// backup folder, and keeps every finished copy.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>

#include "core/startup.h"
#include "db/data_module.h"
#include "db/installation.h"
#include "support/database_fixture.h"
#include "support/temp_program_folder.h"
#include "support/window_seams.h"

namespace {

// A failed ASSERT_TRUE leaves only this helper, and the calling test goes on. The bytes reach the
// disk when the local QFile is destroyed at the end.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(StartUpLeftovers, TheStartRemovesUnfinishedCopiesFromTheBackupFolder) {
    RecordingPrompts prompts;
    TempProgramFolder folder;
    TvexmorDMForm dm;
    CopyTemplateDatabase(folder.databasePath());
    WriteDatabasePassword(folder.path(), kTestDatabaseKey);
    const QString backup = folder.file("backup");
    QDir().mkpath(backup + "/auto");
    // The last name is a journal without its .part file beside it, so the removal can't depend on
    // finding the pair.
    for (const char* name : {"club_before_cleanup_20240301101010.clb.part",
                             "club_before_cleanup_20240301101010.clb.part-journal",
                             "club_before_restore_20240302090000.clb.part-journal"}) {
        WriteFile(backup + "/" + QString::fromLatin1(name), "partial");
    }
    WriteFile(backup + "/club_before_restore_20240228080000.clb", "finished");
    WriteFile(backup + "/club.clb", "the manual backup");

    // The dialog is owned outside the callback because StartUp gets only a raw pointer, and the
    // dialog must outlive the call.
    std::unique_ptr<QDialog> login;
    EXPECT_TRUE(StartUp(folder.path(), folder.file("club.INI"), nullptr, dm, [&]() -> QWidget* {
        login = std::make_unique<QDialog>();
        return login.get();
    }));

    // The exact list shows that both finished copies stay and that no new file appears. The auto
    // folder is missing from it because only files are listed.
    EXPECT_EQ(QDir(backup).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"club.clb", "club_before_restore_20240228080000.clb"}));
    QFile finished(backup + "/club_before_restore_20240228080000.clb");
    ASSERT_TRUE(finished.open(QIODevice::ReadOnly));
    EXPECT_EQ(finished.readAll(), "finished");
    EXPECT_TRUE(prompts.empty());
    // dm is local to this test, so the global must not keep its address.
    if (vexmorDMForm == &dm) vexmorDMForm = nullptr;
}

}  // namespace
