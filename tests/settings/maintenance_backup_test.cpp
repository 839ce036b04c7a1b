/*
 * Runs the backup window against a live database and inspects the copy it leaves. Most tests set a
 * path and call the button handler, then read the recorded prompts, the dialog result and the
 * files in the target folder. A good copy opens with the test key and holds the latest commit, and
 * a refused path leaves existing files as they were. The last test runs the folder picker through
 * scripted modal windows.
 */
#include <unistd.h>

#include <QFileSystemModel>
#include <QTreeView>

#include "maintenance_fixture.h"
#include "settings/backup_folder_window.h"
#include "settings/backup_window.h"

namespace {

using namespace maintenance_test;

class BackupWindowTest : public MaintenanceFixture {
  protected:
    TbackupForm* form() { return windows->BackupForm.get(); }
    // Calls the handler directly, so the prompts and the result can be read as soon as this
    // returns. A test that presses more than once has to reset both itself.
    void press(const QString& path) {
        form()->SetBackupPath(path);
        form()->BitBtn1Click();
    }
    // Creates the parent folders first, because opening a QFile for writing does not. A failed
    // ASSERT here leaves this helper but not the calling test.
    void writeFile(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(BackupWindowTest, CopyHoldsTheLatestCommitAndReplacesTheEarlierOne) {
    // Spaces, quotes and Chinese in a folder that does not exist yet.
    const QString target = QDir(folder().path()).filePath("备份 'a' \"b\"/今天");
    // These bytes are no database, so a query that succeeds on club.clb later proves that the file
    // was replaced.
    writeFile(target + "/club.clb", "an earlier backup");
    execute("insert into [技师类型] ([类型编号],[技师类型]) values ('09','刚写入')");
    // Still in the write-ahead log: a copy of the file alone would miss it.
    ASSERT_TRUE(QFileInfo(livePath() + "-wal").size() > 0);

    press(target);

    ASSERT_EQ(prompts.texts(), QStringList{"恭喜，您已经备份数据成功！"});
    EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
    EXPECT_EQ(form()->result(), QDialog::Accepted);
    EXPECT_EQ(
        scalarIn(target + "/club.clb", "select [技师类型] from [技师类型] where [类型编号]='09'")
            .toString(),
        "刚写入");
    // No partial file may stay beside the finished copy.
    EXPECT_FALSE(QFileInfo::exists(target + "/club.clb.part"));
    EXPECT_TRUE(ownerOnly(target + "/club.clb"));
    EXPECT_TRUE(db().isOpen());
}

TEST_F(BackupWindowTest, RelativePathIsTakenFromTheProgramFolder) {
    // The blanks around the path are dropped and the rest is joined to the program folder, giving
    // backup/relative/club.clb below it.
    press("  backup/relative  ");
    EXPECT_EQ(prompts.texts(), QStringList{"恭喜，您已经备份数据成功！"});
    EXPECT_TRUE(QFileInfo::exists(folder().file("backup/relative/club.clb")));
}

TEST_F(BackupWindowTest, RefusalsLeaveAnEarlierCopyAlone) {
    // A plain file stands where a folder is needed, so neither this path nor one below it can take
    // a backup.
    const QString aFile = folder().file("not-a-folder");
    writeFile(aFile, "plain");
    const QString readOnly = folder().file("read-only");
    writeFile(readOnly + "/club.clb", "earlier");
    // Without the write bit no new file can be created in the folder, while the earlier copy stays
    // readable for the check at the end.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    struct Case {
        QString path;
        QString message;
        PromptKind kind;
        bool skip;
    };
    const QList<Case> cases = {
        {"", "备份路径不能为空！", PromptKind::Error, false},
        {"   ", "备份路径不能为空！", PromptKind::Error, false},
        {aFile, "数据备份失败，不能写入：" + aFile, PromptKind::Error, false},
        {aFile + "/below", "数据备份失败，不能写入：" + aFile + "/below", PromptKind::Error, false},
        // The owner's write bit means nothing to the superuser.
        {readOnly, "数据备份失败，不能写入：" + readOnly, PromptKind::Error, geteuid() == 0},
    };
    for (const Case& c : cases) {
        if (c.skip) continue;
        prompts.clear();
        // The form is shared by all cases, so its result is reset to keep one case from deciding
        // the next.
        form()->setResult(QDialog::Rejected);
        press(c.path);
        EXPECT_EQ(prompts.texts(), QStringList{c.message}) << c.path.toStdString();
        EXPECT_EQ(prompts.last().kind, c.kind);
        EXPECT_NE(form()->result(), QDialog::Accepted);
        EXPECT_TRUE(control<QPushButton>(form(), "BitBtn1")->isEnabled());
    }
    EXPECT_EQ(bytesOf(aFile), "plain");
    EXPECT_EQ(bytesOf(readOnly + "/club.clb"), "earlier");
    // Write permission comes back so that the temporary folder can be removed with its contents.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(BackupWindowTest, FolderPickerPutsItsChoiceIntoThePathOrLeavesItOnCancel) {
    const QString chosen = QDir(folder().path()).filePath("已选");
    QDir().mkpath(chosen);
    form()->SetBackupPath(backupFolder());
    // The script must be in place before BitBtn3Click, because it acts for the user while the
    // picker is open.
    modals.on<TselctdirectoryForm>([&](TselctdirectoryForm* picker) {
        EXPECT_EQ(picker->windowTitle(), "硬盘备份路径选择");
        // Opened on the nearest existing folder of the path (backup/ is not there).
        EXPECT_EQ(picker->SelectedFolder(), folder().path());
        picker->SelectFolder(chosen);
        control<QPushButton>(picker, "BitBtn1")->click();
    });
    form()->BitBtn3Click();
    EXPECT_EQ(form()->BackupPath(), chosen);

    // Another folder is selected before cancelling, so an unchanged path shows that Cancel drops a
    // real selection.
    modals.on<TselctdirectoryForm>([&](TselctdirectoryForm* picker) {
        picker->SelectFolder(folder().path());
        control<QPushButton>(picker, "BitBtn2")->click();
    });
    form()->BitBtn3Click();
    EXPECT_EQ(form()->BackupPath(), chosen);
    EXPECT_EQ(modals.shown().size(), 2);
}

}  // namespace
