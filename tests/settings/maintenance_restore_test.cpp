/*
 * Drives the restore window against real database files and checks what each outcome leaves
 * behind: a refusal, a cancelled question, a success, a failed opening after the swap and a file
 * in use elsewhere. Several tests take a backup first and then add the row '09' to the live data,
 * so the count of that row tells which data is in force: 1 for the data before the restore, 0 for
 * the backup. The prompts, the ".restore" file beside the live database and the kept copies in
 * backup/ show how far the restore went. The last test covers the file chooser.
 */
#include <unistd.h>

#include <QListWidget>
#include <QTableView>

#include "maintenance_fixture.h"
#include "platform/data/sqlite.h"
#include "settings/restore_window.h"

namespace {

using namespace maintenance_test;

class RestoreWindowTest : public MaintenanceFixture {
  protected:
    TrestoreForm* form() { return windows->RestoreForm.get(); }
    // The same window serves several presses, so its result is put back to Rejected first; an
    // Accepted from an earlier press would otherwise be read as this one's.
    void press(const QString& path) {
        form()->setResult(QDialog::Rejected);
        form()->SetRestorePath(path);
        form()->BitBtn1Click();
    }
    // A good backup of the current data, then a change the restore takes back.
    QString goodBackup() {
        const QString path = folder().file("saved/club.clb");
        QDir().mkpath(QFileInfo(path).absolutePath());
        db().backupTo(path);
        return path;
    }
    int technicianTypes() { return scalar("select count(*) from [技师类型]").toInt(); }
    // The working file of a restore, next to the live database. The tests expect it gone after
    // success, refusal and failure alike.
    QString restoreCopy() { return livePath() + ".restore"; }
    void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(RestoreWindowTest, RefusedFilesChangeNothing) {
    const QString good = goodBackup();
    const QString truncated = folder().file("truncated.clb");
    // Keeps 4196 bytes: the file starts as a good backup does and breaks off 100 bytes after the
    // first 4096.
    writeFile(truncated, bytesOf(good).left(4096 + 100));
    const QString plain = folder().file("plain.clb");
    {
        // Made through the bare SQLite calls and without a key, so it is a sound database that
        // still has to be refused.
        sqlite3* raw = nullptr;
        sqlite3_open(QFile::encodeName(plain).constData(), &raw);
        sqlite3_exec(raw, "create table t(x); insert into t values(1);", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    const QString otherKey = folder().file("other.clb");
    {
        // The inner block ends the connection before the window is given the file. The table
        // carries a name the live data has, so the refusal rests on the key.
        Connection other;
        other.create(otherKey, "another-installation");
        other.executeScript("create table [技师类型] (x)");
    }
    const QString noTables = folder().file("foreign.clb");
    {
        Connection foreign;
        // This file has the key of the live database, so it can be opened; it is refused for the
        // tables it lacks.
        foreign.create(noTables, kTestDatabaseKey);
        foreign.executeScript("create table [别的表] (x)");
    }
    const QString renamed = folder().file("notes.clb");
    writeFile(renamed, "just some text, renamed to look like a backup");
    // The folder has to exist for the second case, where a path that is there but is a folder gets
    // the same answer as a missing file.
    QDir().mkpath(backupFolder());
    const QString unreadable = folder().file("unreadable.clb");
    QFile::copy(good, unreadable);
    // An empty set of permissions takes away every read and write bit: the file is still found but
    // an ordinary user cannot open it.
    QFile::setPermissions(unreadable, QFileDevice::Permissions());

    struct Case {
        QString path;
        QString message;
    };
    // The last two cases name the live database once by its full path and once by a relative one;
    // both must be recognised as the file in use.
    QList<Case> cases = {
        {"  ", "还原文件名称不能为空！"},
        {backupFolder(), "恢复文件不存在：" + backupFolder()},
        {folder().file("missing.clb"), "恢复文件不存在：" + folder().file("missing.clb")},
        {plain, "恢复文件已损坏，或者不是本系统的备份文件：" + plain},
        {otherKey, "恢复文件的数据库密码与本机不同，不能恢复：" + otherKey},
        {truncated, "恢复文件已损坏，或者不是本系统的备份文件：" + truncated},
        {noTables, "恢复文件已损坏，或者不是本系统的备份文件：" + noTables},
        {renamed, "恢复文件已损坏，或者不是本系统的备份文件：" + renamed},
        {livePath(), "不能用正在使用的数据库文件恢复！"},
        {"data/club.cld", "不能用正在使用的数据库文件恢复！"},
    };
    // The superuser reads a file whatever its mode.
    if (geteuid() != 0) cases.append({unreadable, "不能读取恢复文件：" + unreadable});
    const int before = technicianTypes();
    for (const Case& c : cases) {
        prompts.clear();
        press(c.path);
        // The whole list is compared, so a refused file brings one message and the question about
        // replacing the data is not asked.
        EXPECT_EQ(prompts.texts(), QStringList{c.message}) << c.path.toStdString();
        EXPECT_EQ(prompts.last().kind, PromptKind::Error);
        EXPECT_NE(form()->result(), QDialog::Accepted);
        EXPECT_TRUE(db().isOpen());
        EXPECT_EQ(technicianTypes(), before);
        EXPECT_FALSE(QFileInfo::exists(restoreCopy()));
        EXPECT_TRUE(keptCopies().isEmpty());
    }
}

TEST_F(RestoreWindowTest, CancelledQuestionChangesNothing) {
    const QString good = goodBackup();
    execute("insert into [技师类型] ([类型编号],[技师类型]) values ('09','备份之后')");
    prompts.answer(false);
    press(good);
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.last().kind, PromptKind::Question);
    EXPECT_EQ(prompts.last().text,
              "恢复后当前数据将被替换，当前数据先备份为：" + backupFolder() +
                  "/club_before_restore_20240315103005.clb\n确定要恢复数据吗？");
    EXPECT_EQ(scalar("select count(*) from [技师类型] where [类型编号]='09'").toInt(), 1);
    EXPECT_FALSE(QFileInfo::exists(restoreCopy()));
    // The question names the safety copy, but the copy is not made until the answer is yes.
    EXPECT_TRUE(keptCopies().isEmpty());
    EXPECT_NE(form()->result(), QDialog::Accepted);
}

TEST_F(RestoreWindowTest, RestoreBringsBackTheBackupAndKeepsTheDataBefore) {
    const QString good = goodBackup();
    execute("insert into [技师类型] ([类型编号],[技师类型]) values ('09','备份之后')");
    execute(
        "insert into [房间类型] ([项目名称],[项目类型],[项目性质]) values "
        "('儿童','手牌类','童')");
    // The new room type gives the board a third tab. The restored data lacks it, so the drop from
    // 3 to 2 further down proves that the board was built again.
    console->RebuildBoard();
    ASSERT_EQ(console->BoardTabCount, 3);
    execute("insert into [即时提醒] default values");
    // Leaves the console showing details of a unit from the old data, which the restore has to
    // clear.
    console->ShowUnitInfo(QStringLiteral("A02"));
    control<QLabel>(console.get(), "Label11")->setText("计费");

    press(good);

    // No answer was set beforehand and the restore goes through, so the question counts as
    // answered with yes.
    EXPECT_EQ(prompts.texts(),
              (QStringList{"恢复后当前数据将被替换，当前数据先备份为：" + backupFolder() +
                               "/club_before_restore_20240315103005.clb\n确定要恢复数据吗？",
                           "恭喜，您已经恢复数据成功！"}));
    EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
    EXPECT_EQ(form()->result(), QDialog::Accepted);
    EXPECT_EQ(scalar("select count(*) from [技师类型] where [类型编号]='09'").toInt(), 0);
    // The data before the restore is kept.
    EXPECT_EQ(keptCopies(), QStringList{"club_before_restore_20240315103005.clb"});
    // The row '09' is gone from the live data but is found in the safety copy, so the copy was
    // taken before the swap.
    EXPECT_EQ(scalarIn(backupFolder() + "/club_before_restore_20240315103005.clb",
                       "select count(*) from [技师类型] where [类型编号]='09'")
                  .toInt(),
              1);
    // The console follows the restored file.
    EXPECT_EQ(console->BoardTabCount, 2);
    EXPECT_EQ(consoleText("Label11"), "");
    EXPECT_EQ(dm().ADOQ_xfxm.recordCount(), 0);
    // The data sets must be open again on the new file, or the console would be left without its
    // data.
    EXPECT_TRUE(dm().ADOQ_xfxm.isOpen());
    EXPECT_TRUE(dm().ADODS_jstx.isOpen());
    EXPECT_EQ(scalar("select count(*) from [即时提醒]").toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(restoreCopy()));
    EXPECT_TRUE(db().isOpen());
}

TEST_F(RestoreWindowTest, FileThatWillNotOpenAfterTheSwapGivesTheKeptCopyBack) {
    const QString good = goodBackup();
    execute("insert into [技师类型] ([类型编号],[技师类型]) values ('09','备份之后')");
    // Fails just the opening of the swapped file; the steps before it run as usual, so the backup
    // is already in place when the error comes.
    SetMaintenanceStepHook([](MaintenanceStep step) {
        if (step == MaintenanceStep::OpenSwappedFile) throw DatabaseError("cannot open");
    });
    press(good);
    EXPECT_EQ(prompts.last().text, "恢复失败，已还原为恢复前的数据。");
    EXPECT_NE(form()->result(), QDialog::Accepted);
    EXPECT_TRUE(db().isOpen());
    // The backup has no row '09', so a count of 1 means the data came back from the kept copy.
    EXPECT_EQ(scalar("select count(*) from [技师类型] where [类型编号]='09'").toInt(), 1);
    EXPECT_FALSE(QFileInfo::exists(restoreCopy()));
}

TEST_F(RestoreWindowTest, FileHeldByAnotherProgramIsNotSwapped) {
    const QString good = goodBackup();
    execute("insert into [技师类型] ([类型编号],[技师类型]) values ('09','备份之后')");
    Connection otherProgram;
    otherProgram.open(livePath(), kTestDatabaseKey);
    // SQLite does not read a file on opening it, so one query makes this connection really use the
    // database. The query is closed again: the open connection alone must be enough to stop the
    // swap.
    Query read(otherProgram, "select count(*) from [技师类型]");
    read.open();
    read.close();

    press(good);

    EXPECT_EQ(prompts.last().text,
              "恢复失败，可能是其它程序也打开了此数据库，请退出其它程序后再试。");
    EXPECT_TRUE(db().isOpen());
    EXPECT_EQ(scalar("select count(*) from [技师类型] where [类型编号]='09'").toInt(), 1);
    EXPECT_FALSE(QFileInfo::exists(restoreCopy()));
    // A failed restore also has to reopen the data sets it closed.
    EXPECT_TRUE(dm().ADOQ_xfxm.isOpen());
}

TEST_F(RestoreWindowTest, ChooseFileStartsInThePathsFolderAndCancelChangesNothing) {
    QDir().mkpath(backupFolder());
    form()->SetRestorePath(backupFolder());
    // No file was set as the answer, so this choice ends as a cancel and the path stays as it was.
    form()->BitBtn3Click();
    ASSERT_EQ(shell.fileChoices().size(), 1);
    EXPECT_EQ(shell.fileChoices()[0].filter, "备份文件 (*.clb)");
    EXPECT_EQ(shell.fileChoices()[0].startFolder, backupFolder());
    EXPECT_EQ(form()->RestorePath(), backupFolder());

    shell.answerFile(backupFolder() + "/club.clb");
    form()->BitBtn3Click();
    // The chosen path is taken over without a check; no such file exists here, and that comes up
    // when the restore is pressed.
    EXPECT_EQ(form()->RestorePath(), backupFolder() + "/club.clb");
    EXPECT_EQ(shell.fileChoices()[1].startFolder, backupFolder());
}

}  // namespace
