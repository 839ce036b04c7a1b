/*
 * Compacts a database that has many free pages and checks that it shrinks without losing rows,
 * schema or autonumbers. A step hook lets the tests look at the window in the middle of the work,
 * or make it fail just before the compacted file is renamed. After a failure the live file must be
 * byte for byte the same and open again. Checkpoints come before size and byte comparisons,
 * because recent writes may still sit in the write-ahead log.
 */
#include "maintenance_fixture.h"
#include "settings/compaction_window.h"
#include "settings/database_check.h"

namespace {

using namespace maintenance_test;

class CompactionWindowTest : public MaintenanceFixture {
  protected:
    TsjysForm* form() { return windows->SjysForm.get(); }
    // The file the compaction builds before the rename; none may be left afterwards.
    QString compacted() { return folder().file("data/club1.cld"); }
    void press() {
        form()->setResult(QDialog::Rejected);
        form()->BitBtn1Click();
    }
    // Many rows written and most deleted again, which leaves free pages.
    void growAndShrink() {
        // One transaction around the 3000 inserts avoids a commit for each row.
        TransactionGuard guard(db());
        Query insert(db(),
                     "insert into [结帐清单] ([帐单号],[消费项目],[记帐人]) "
                     "values(:zdh,'茶水',:bz)");
        for (int i = 0; i < 3000; ++i) {
            insert.bindText("zdh", QString("ZD%1").arg(i));
            insert.bindText("bz", QString(200, QChar('x')));
            insert.exec();
        }
        guard.commit();
        // Keeps rows 1 to 10, the count both tests look for later. The other 2990 rows of over 200
        // bytes leave their pages free inside the file.
        execute("delete from [结帐清单] where rowid > 10");
    }
    void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(CompactionWindowTest, CompactedFileIsSmallerWithTheSameRowsAndKey) {
    growAndShrink();
    execute("insert into [即时提醒] default values");
    // Leftovers of an earlier attempt go first.
    for (const char* suffix : {"", "-wal", "-shm", ".part"}) {
        writeFile(compacted() + suffix, "left over");
    }
    // Moves the log into the main file, so that the size read next includes the rows just written.
    db().executeScript("PRAGMA wal_checkpoint(TRUNCATE)");
    const qint64 sizeBefore = QFileInfo(livePath()).size();
    QMap<QString, qint64> countsBefore = TableRowCounts(db());
    countsBefore["即时提醒"] = 0;  // emptied after the reopen
    const QStringList schemaBefore = SchemaObjects(db());
    const QString sequence = "select group_concat([name] || ':' || [seq]) from sqlite_sequence";
    const QVariant sequenceBefore = scalar(sequence);
    QString progressText;
    bool progressShown = false;
    bool buttonEnabled = true;
    // Runs inside press(), so the values are stored here and checked after it returns. Steps other
    // than the rename are ignored.
    SetMaintenanceStepHook([&](MaintenanceStep step) {
        if (step != MaintenanceStep::RenameCompacted) return;
        progressShown = windows->YsgcForm->isVisible();
        progressText = windows->YsgcForm->PanelText();
        // A second press while the work runs does nothing.
        buttonEnabled = control<QPushButton>(form(), "BitBtn1")->isEnabled();
        // A second run would add another prompt, which the check for exactly one message would
        // catch.
        form()->BitBtn1Click();
    });

    press();

    EXPECT_EQ(prompts.texts(), QStringList{"恭喜，您已经压缩数据成功！"});
    EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
    EXPECT_EQ(form()->result(), QDialog::Accepted);
    EXPECT_TRUE(progressShown);
    EXPECT_FALSE(buttonEnabled);
    EXPECT_EQ(progressText, "正在压缩，请稍候......");
    EXPECT_EQ(windows->YsgcForm->windowTitle(), "压缩数据");
    EXPECT_FALSE(windows->YsgcForm->isVisible());
    ASSERT_TRUE(db().isOpen());
    EXPECT_EQ(TableRowCounts(db()), countsBefore);
    EXPECT_EQ(SchemaObjects(db()), schemaBefore);
    EXPECT_EQ(scalar("select count(*) from [即时提醒]").toInt(), 0);
    db().executeScript("PRAGMA wal_checkpoint(TRUNCATE)");
    // The log is emptied again first, so both sizes are measured alike. With 10 of 3000 rows left,
    // less than half the size is an easy bound.
    EXPECT_LT(QFileInfo(livePath()).size(), sizeBefore / 2);
    for (const char* suffix : {"", "-wal", "-shm", ".part"}) {
        EXPECT_FALSE(QFileInfo::exists(compacted() + suffix)) << suffix;
    }
    // Still the installation's key, still written and numbered on.
    EXPECT_EQ(scalarIn(livePath(), "select count(*) from [结帐清单]").toInt(), 10);
    // Autonumbers go on where they were.
    EXPECT_EQ(scalar(sequence), sequenceBefore);
}

TEST_F(CompactionWindowTest, FailuresLeaveTheFileAsItWas) {
    growAndShrink();
    db().executeScript("PRAGMA wal_checkpoint(TRUNCATE)");
    struct Case {
        const char* what;
        bool otherProgram;
        bool failBeforeRename;
    };
    // Both causes must end in the same message, although only the first involves another program.
    for (const Case c : {Case{"another program holds the file", true, false},
                         Case{"failure before the rename", false, true}}) {
        prompts.clear();
        // With the log already empty, the closing and reopening during the attempt has nothing to
        // write into the main file, so its bytes can be compared.
        db().executeScript("PRAGMA wal_checkpoint(TRUNCATE)");
        const QByteArray before = bytesOf(livePath());
        // Keeps a second connection on the live file while the compaction runs.
        std::unique_ptr<Connection> other;
        if (c.otherProgram) {
            other = std::make_unique<Connection>();
            other->open(livePath(), kTestDatabaseKey);
            Query read(*other, "select count(*) from [结帐清单]");
            read.open();
        }
        SetMaintenanceStepHook([&](MaintenanceStep step) {
            // Thrown from inside the work, as a failing step would. The window has to catch it,
            // because press() is called without expecting an exception.
            if (c.failBeforeRename && step == MaintenanceStep::RenameCompacted) {
                throw DatabaseError("disk full");
            }
        });

        press();

        EXPECT_EQ(prompts.texts(),
                  QStringList{"压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。"})
            << c.what;
        EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
        EXPECT_NE(form()->result(), QDialog::Accepted) << c.what;
        // The second connection is dropped before the file and the program's own connection are
        // checked.
        other.reset();
        EXPECT_EQ(bytesOf(livePath()), before) << c.what;
        EXPECT_TRUE(db().isOpen()) << c.what;
        EXPECT_EQ(scalar("select count(*) from [结帐清单]").toInt(), 10) << c.what;
        EXPECT_FALSE(windows->YsgcForm->isVisible()) << c.what;
        EXPECT_FALSE(QFileInfo::exists(compacted())) << c.what;
        // The detail query must be open again after the failed attempt, not just the connection.
        EXPECT_TRUE(dm().ADOQ_xfxm.isOpen()) << c.what;
        EXPECT_TRUE(control<QPushButton>(form(), "BitBtn1")->isEnabled());
    }
}

}  // namespace
