/*
 * Runs the club-newdb program as a separate process and judges it by its exit code, its output and
 * the files it leaves. The fixture gives each test its own temporary program folder, which is
 * passed with --program-folder so that the default folder is not touched. After a successful run
 * the tests open the new database with the installation's password and read rows back through
 * small query helpers. Refused runs are checked for the right message and for files that stayed as
 * they were.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "db/installation.h"
#include "db/password_form.h"
#include "platform/data/connection.h"
#include "platform/data/database_error.h"
#include "platform/data/query.h"
#include "support/temp_program_folder.h"

namespace {

// The exit code starts at -1, which the program itself does not return, so a run that never
// started fails a check for 0, 1 or 2.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Blocks until the program ends, for at most two minutes (120000 ms). The input is handed over in
// one piece, so it must hold all the lines the program is to read.
ToolRun RunNewdb(const QStringList& arguments, const QByteArray& input = {}) {
    QTemporaryDir elsewhere;  // the working folder must not matter
    QProcess process;
    process.setWorkingDirectory(elsewhere.path());
    process.start(QStringLiteral(CLUB_NEWDB_PATH), arguments);
    if (!process.waitForStarted()) return {};
    process.write(input);
    // Ends the program's standard input. Without it a program reading from an empty input would
    // wait for more instead of seeing the end.
    process.closeWriteChannel();
    process.waitForFinished(120000);
    ToolRun run;
    // After a crash exitCode() has no meaning, so it is replaced by -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The two texts go in through one arg() call, which replaces both places in a single pass. With
// chained calls, a %3 inside the program's own output would be taken for the place of stderr.
std::string Describe(const ToolRun& run) {
    return QStringLiteral("exit %1\nstdout: %2\nstderr: %3")
        .arg(run.exitCode)
        .arg(run.out, run.err)
        .toStdString();
}

// A file that cannot be opened gives the same empty array as an empty file, so compare contents
// only where the file is known to exist.
QByteArray ContentOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Gives the first field of each row as text, in the order the query returns them. Without an order
// by clause, compare the result as a set or by contains. No rows give an empty list.
QStringList Column(Connection& db, const QString& sql) {
    Query q(db, sql);
    q.open();
    QStringList values;
    for (q.first(); !q.eof(); q.next()) values << q.field(0).asString();
    return values;
}

// Gives the stored form of the password, not the typed one. Anything but exactly one row,
// including a duplicate operator, gives an empty string.
QString SuperUserPassword(Connection& db) {
    const QStringList rows =
        Column(db, QStringLiteral("select [操作密码] from [操作人员] where [操作人员]='超级用户'"));
    return rows.size() == 1 ? rows.first() : QString();
}

// The names of the rights a new database must hold, 9 rows of 5, so 45. A right added to or
// removed from the new database needs the same change here and in the expected count.
const QStringList& RightsCatalogue() {
    static const QStringList names = {
        "顾客开单",       "手牌状态",     "预订管理",     "宾客结帐",     "更换房间",
        "修改登记",       "代金券管理",   "合并帐单",     "已挂帐单结帐", "技师管理",
        "系统设置",       "操作权限",     "数据备份",     "数据恢复",     "数据压缩",
        "数据清理",       "财务管理",     "超市销售",     "添加会员",     "修改会员",
        "删除会员",       "会员充值",     "会员转帐",     "兑换商品",     "改密码",
        "会员补卡",       "来宾信息查询", "收银明细查询", "宾客消费明细", "结帐单查询",
        "服务生提成查询", "挂帐单查询",   "商品消费统计", "营业报表",     "采购进货",
        "采购退货",       "库存调拨",     "报损报溢",     "单据查询",     "库存查询",
        "成本分析",       "库存报警",     "商品设置",     "供货商信息",   "仓库设置",
    };
    return names;
}

class ClubNewdbTest : public ::testing::Test {
  protected:
    TempProgramFolder folder_;
    QString database() const { return folder_.databasePath(); }
    // Returns a new list on each call, so a test can append its own options with << without
    // changing what the next call gives.
    QStringList inFolder() const { return {QStringLiteral("--program-folder"), folder_.path()}; }
};

TEST_F(ClubNewdbTest, CreatesADatabaseWithEveryRowThatComesWithIt) {
    // The space, the non-ASCII letters and the equals sign check that the line is taken as UTF-8
    // and as a whole.
    const QString superPassword = QStringLiteral("Erste 密码=1");
    const ToolRun run = RunNewdb(inFolder() << QStringLiteral("--super-password-stdin"),
                                 (superPassword + QStringLiteral("\n")).toUtf8());
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    ASSERT_TRUE(QFileInfo::exists(database()));

    // The installation's settings file was written, private, with the default.
    const QString keyFile = DatabasePasswordFilePath(folder_.path());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(keyFile).constData(), &st), 0);
    // The mask drops the file type bits: a regular file with mode 0100600 gives 0600, meaning read
    // and write for the owner and nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const QString key = ReadDatabasePassword(folder_.path());
    EXPECT_EQ(key, DefaultDatabasePassword());
    EXPECT_FALSE(run.out.contains(key) || run.err.contains(key))
        << "the database password was shown";
    EXPECT_FALSE(run.out.contains(superPassword) || run.err.contains(superPassword));

    Connection db;
    db.open(database(), key);

    const QStringList rights =
        Column(db, QStringLiteral("select [系统功能名称] from [操作权限集合表]"));
    // The count is checked beside the sets because a set hides duplicates: 46 rows with one name
    // twice would still make equal sets.
    EXPECT_EQ(rights.size(), 45);
    EXPECT_EQ(QSet<QString>(rights.begin(), rights.end()),
              QSet<QString>(RightsCatalogue().begin(), RightsCatalogue().end()));
    // Lists the rights that have no category, and none may come back. A plain comparison would
    // pass over NULL, so coalesce brings those rows in.
    EXPECT_EQ(Column(db, QStringLiteral("select [系统功能类别] from [操作权限集合表] "
                                        "where coalesce([系统功能类别],'')=''")),
              QStringList());

    const QString stored = SuperUserPassword(db);
    EXPECT_TRUE(IsHashedPassword(stored)) << stored.toStdString();
    EXPECT_TRUE(MatchOperatorPassword(superPassword, stored));
    // This is the password cut off before its equals sign. If the program had stored only that
    // part, this match would succeed.
    EXPECT_FALSE(MatchOperatorPassword(QStringLiteral("Erste 密码"), stored));

    // These tables must hold exactly one row each, so both a missing row and a second one fail.
    for (const char* table :
         {"消费设置", "会员设置", "技师状态", "全天计费", "短信设置", "用户信息"}) {
        EXPECT_EQ(
            Column(db, QStringLiteral("select count(*) from [%1]").arg(QString::fromUtf8(table))),
            QStringList{QStringLiteral("1")})
            << table;
    }
    EXPECT_EQ(
        Column(db, QStringLiteral("select [仓库名称] from [仓库信息] where [仓库编号]='000'")),
        QStringList{QStringLiteral("主仓库")});
    EXPECT_EQ(Column(db, QStringLiteral("select [单位名称] from [供货商] where [单位编号]='000'")),
              QStringList{QStringLiteral("普通供货商")});
    // Only these three categories are required; others may stand beside them.
    const QStringList categories = Column(db, QStringLiteral("select [商品类别] from [商品类别]"));
    for (const char* category : {"基础类", "套票", "服务类"}) {
        EXPECT_TRUE(categories.contains(QString::fromUtf8(category))) << category;
    }
    EXPECT_EQ(Column(db, QStringLiteral("select [项目编码] from [商品信息] where [项目编码] in "
                                        "('001','002','003') order by [项目编码]")),
              (QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003")}));
}

// The second run offers a different password, so any rewriting of the database would show in the
// byte comparison. The settings file is compared as well, since the program can write that too.
TEST_F(ClubNewdbTest, RefusesToOverwriteAnExistingDatabase) {
    ASSERT_EQ(RunNewdb(inFolder() << QStringLiteral("--random-super-password")).exitCode, 0);
    const QByteArray before = ContentOf(database());
    const QByteArray keyBefore = ContentOf(DatabasePasswordFilePath(folder_.path()));

    const ToolRun again =
        RunNewdb(inFolder() << QStringLiteral("--super-password-stdin"), "other\n");
    EXPECT_EQ(again.exitCode, 1) << Describe(again);
    EXPECT_TRUE(again.err.contains(QDir::toNativeSeparators(database()))) << Describe(again);
    EXPECT_EQ(ContentOf(database()), before);
    EXPECT_EQ(ContentOf(DatabasePasswordFilePath(folder_.path())), keyBefore);
}

TEST_F(ClubNewdbTest, UsesTheInstallationsExistingDatabasePassword) {
    // Written before the run, so the program finds a setting and has to use it instead of writing
    // the default.
    WriteDatabasePassword(folder_.path(), QStringLiteral("site-specific-key"));
    const ToolRun run = RunNewdb(inFolder() << QStringLiteral("--super-password-stdin"), "pw\n");
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    EXPECT_EQ(ReadDatabasePassword(folder_.path()), QStringLiteral("site-specific-key"));

    Connection withDefault;
    // Shows that the file is really encrypted with the site's password: the default one must not
    // open it.
    EXPECT_THROW(withDefault.open(database(), DefaultDatabasePassword()), DatabaseError);
    Connection withSetting;
    withSetting.open(database(), QStringLiteral("site-specific-key"));
    EXPECT_TRUE(MatchOperatorPassword(QStringLiteral("pw"), SuperUserPassword(withSetting)));
}

TEST_F(ClubNewdbTest, RandomFirstPasswordIsPrintedOnceAndWorks) {
    const ToolRun run = RunNewdb(inFolder() << QStringLiteral("--random-super-password"));
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    // The capture runs up to the next white space, so it takes the password without the line end.
    const QRegularExpression line(QStringLiteral("超级用户 first password: (\\S+)"));
    const QRegularExpressionMatch match = line.match(run.out);
    ASSERT_TRUE(match.hasMatch()) << Describe(run);
    const QString password = match.captured(1);
    EXPECT_EQ(password.size(), 10);
    // The count covers the whole standard output, so a second mention in any other line fails too.
    EXPECT_EQ(run.out.count(password), 1);

    Connection db;
    db.open(database(), ReadDatabasePassword(folder_.path()));
    EXPECT_TRUE(MatchOperatorPassword(password, SuperUserPassword(db)));

    // A second installation gets another password.
    TempProgramFolder other;
    const ToolRun second = RunNewdb({QStringLiteral("--program-folder"), other.path(),
                                     QStringLiteral("--random-super-password")});
    ASSERT_EQ(second.exitCode, 0) << Describe(second);
    // If the second output lacked the line, the capture would be empty and still differ, so this
    // compares the passwords only and not the wording.
    EXPECT_NE(line.match(second.out).captured(1), password);
}

TEST_F(ClubNewdbTest, TakesThePasswordFromAFileAndTheDatabasePathFromAnOption) {
    QTemporaryDir outside;
    const QString passwordFile = QDir(outside.path()).filePath(QStringLiteral("first.txt"));
    {
        // The inner block closes the file before the program starts, so the buffered text is on
        // disk by then. It is opened without text mode, which keeps the \r\n as written.
        QFile file(passwordFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("from-a-file\r\nsecond line is ignored\n");
    }
    // The folder elsewhere does not exist yet, so the program has to make it. The database
    // password still comes from the program folder, which --database does not change.
    const QString target = QDir(outside.path()).filePath(QStringLiteral("elsewhere/other.cld"));
    const ToolRun run = RunNewdb(inFolder() << QStringLiteral("--database") << target
                                            << QStringLiteral("--password-file") << passwordFile);
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    EXPECT_FALSE(QFileInfo::exists(database()));

    Connection db;
    db.open(target, ReadDatabasePassword(folder_.path()));
    const QString stored = SuperUserPassword(db);
    EXPECT_TRUE(MatchOperatorPassword(QStringLiteral("from-a-file"), stored));
    // The carriage return belongs to the line end and must not become part of the password.
    EXPECT_FALSE(MatchOperatorPassword(QStringLiteral("from-a-file\r"), stored));
}

TEST_F(ClubNewdbTest, RefusalsLeaveNothingBehind) {
    struct Case {
        const char* name;
        QStringList arguments;
        QByteArray input;
        int exitCode;
        const char* message;
    };
    // Exit code 1 stands for a refused password source and 2 for wrong usage. The message is a
    // fragment that must appear in stderr. The third case gives no source option, and lines sent
    // through a pipe must not count as answers typed on a terminal.
    const Case cases[] = {
        {"empty password on stdin", {QStringLiteral("--super-password-stdin")}, "\n", 1, "empty"},
        {"nothing on stdin", {QStringLiteral("--super-password-stdin")}, "", 1, "no password"},
        {"no terminal to ask on", {}, "typed\ntyped\n", 1, "--password-file"},
        {"missing password file",
         {QStringLiteral("--password-file"), QStringLiteral("/nonexistent/first.txt")},
         "",
         1,
         "/nonexistent/first.txt"},
        {"two password sources",
         {QStringLiteral("--super-password-stdin"), QStringLiteral("--random-super-password")},
         "pw\n",
         2,
         "choose one"},
        {"unknown option", {QStringLiteral("--overwrite")}, "", 2, "overwrite"},
        {"stray argument", {QStringLiteral("club.cld")}, "", 2, "club.cld"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunNewdb(inFolder() + c.arguments, c.input);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << Describe(run);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << c.name << "\n"
                                                                    << Describe(run);
        // Covers the settings file as well as the database: a refused run may write neither into
        // data/.
        EXPECT_TRUE(QDir(folder_.file(QStringLiteral("data"))).entryList(QDir::Files).isEmpty())
            << c.name;
    }
}

TEST(ClubNewdbHelp, DescribesEveryOption) {
    // Needs no program folder, because help is answered before any path is worked out.
    const ToolRun run = RunNewdb({QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0) << Describe(run);
    for (const char* option : {"--program-folder", "--database", "--password-file",
                               "--super-password-stdin", "--random-super-password"}) {
        EXPECT_TRUE(run.out.contains(QLatin1String(option))) << option;
    }
}

}  // namespace
