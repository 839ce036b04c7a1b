// A kill during the safety copy of a clean-up or a restore leaves a partial
// ".clb.part" and its journal in backup/: the next copy made into that folder
// removes them, and never a finished ".clb".
#include "maintenance_fixture.h"
#include "settings/cleanup_window.h"
#include "settings/restore_window.h"

namespace {

using namespace maintenance_test;

// One finished copy sits in backup/ from the start, so there is a file that the removal has to
// leave alone.
class MaintenanceLeftoversTest : public MaintenanceFixture {
  protected:
    void SetUp() override {
        MaintenanceFixture::SetUp();
        QDir().mkpath(backupFolder());
        finished = backupFolder() + "/club_before_restore_20240301080000.clb";
        db().backupTo(finished);
    }
    // What a copy killed midway leaves: the first pages and the journal.
    void leaveKilledCopy(const QString& name) {
        const QString part = backupFolder() + "/" + name + ".part";
        // The partial gets the first 8192 bytes of the real copy, so it begins like a database and
        // then stops.
        write(part, bytesOf(finished).left(8192));
        write(part + "-journal", QByteArray(512, '\x7f'));
    }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        // A failed assertion here leaves this helper and not the test, which then goes on without
        // the file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QStringList backupFiles() {
        // Hidden files are listed too, so a leftover cannot escape the comparison by its name.
        return QDir(backupFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QString finished;
};

TEST_F(MaintenanceLeftoversTest, TheNextSafetyCopyRemovesWhatAKilledOneLeft) {
    const QByteArray finishedBytes = bytesOf(finished);
    struct Case {
        const char* title;
        std::function<void()> run;
        QString made;
    };
    // The file to restore from lies in saved/, so it never counts in the listings of backup/.
    const QString good = folder().file("saved/club.clb");
    QDir().mkpath(QFileInfo(good).absolutePath());
    db().backupTo(good);
    const Case cases[] = {
        {"the clean-up",
         [this] {
             windows->SjqlForm->setResult(QDialog::Rejected);
             windows->SjqlForm->BitBtn1Click();
         },
         "club_before_cleanup_20240315103005.clb"},
        {"the restore",
         [this, good] {
             windows->RestoreForm->setResult(QDialog::Rejected);
             windows->RestoreForm->SetRestorePath(good);
             windows->RestoreForm->BitBtn1Click();
         },
         "club_before_restore_20240315103005.clb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        leaveKilledCopy("club_before_cleanup_20240314220000.clb");
        leaveKilledCopy("club_before_restore_20240314230000.clb");
        // One finished copy, two partials and two journals make 5. The restore runs second and
        // also finds the copy the clean-up made, which makes 6.
        ASSERT_EQ(backupFiles().size(), 5 + (c.made.contains("restore") ? 1 : 0));

        c.run();

        QStringList expected = {"club_before_restore_20240301080000.clb", c.made};
        // The clean-up's copy from the first round must outlive the second round as well.
        if (c.made.contains("restore")) expected.prepend("club_before_cleanup_20240315103005.clb");
        expected.sort();
        EXPECT_EQ(backupFiles(), expected);
        // Equal names would not show a copy that was rewritten, so the bytes are compared too.
        EXPECT_EQ(bytesOf(finished), finishedBytes);
    }
}

}  // namespace
