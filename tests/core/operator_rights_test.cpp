/*
 * Permission checks for the current operator run here against a test database, with prompts
 * captured by a recorder. A check looks up the operator's row for a function name and passes
 * silently if the right is granted; a false right or a missing row yields one error prompt whose
 * wording depends on the name. The super user skips the lookup. The operator name is set through a
 * free function, so each test starts from the same clerk and may switch to another. The list of
 * known names is also compared with the catalogue table of a new database.
 */
#include "core/operator_rights.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QSet>

#include "core/current_operator.h"
#include "platform/data/database_error.h"
#include "platform/data/query.h"
#include "support/database_fixture.h"
#include "support/window_seams.h"

namespace {

const QString kClerk = QStringLiteral("收银员甲");

class OperatorRightsTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        SetCurrentOperatorName(kClerk);
    }
    void TearDown() override {
        // The operator name lives outside the fixture, so it is cleared here to keep it from
        // leaking into later tests.
        SetCurrentOperatorName(QString());
        DatabaseFixture::TearDown();
    }

    // Inserts one row of the rights table. The category is the same filler for each row, as the
    // tests tell rights apart by operator and function name only.
    void giveRight(const QString& operatorName, const QString& rightsName, bool allowed) {
        Query q(db(), QStringLiteral("insert into [工作人员操作权限] "
                                     "([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                                     "values(:czry,:lb,:gnmc,:qx)"));
        q.bindText("czry", operatorName);
        q.bindText("lb", QStringLiteral("测试"));
        q.bindText("gnmc", rightsName);
        q.bindBool("qx", allowed);
        q.exec();
    }

    // SQLite counts the rows inserted, updated and deleted on this connection since it was opened,
    // so an equal count before and after a call shows that the call changed no row through it.
    int totalChanges() { return sqlite3_total_changes(db().handle()); }

    RecordingPrompts prompts;
};

struct Refusal {
    const char* name;
    const char* text;
};

// A few names of each of the three shapes.
const Refusal kRefusals[] = {
    {"顾客开单", "对不起，您无权进行顾客开单操作！"},
    {"宾客结帐", "对不起，您无权进行宾客结帐操作！"},
    {"已挂帐单结帐", "对不起，您无权进行已挂帐单结帐操作！"},
    {"仓库设置", "对不起，您无权进行仓库设置操作！"},
    {"改密码", "对不起，您无权进行改密码操作！"},
    {"技师管理", "对不起，您无权进行技师管理！"},
    {"系统设置", "对不起，您无权进行系统设置！"},
    {"预订管理", "对不起，您无权进行预订管理！"},
    {"代金券管理", "对不起，您无权进行代金券管理！"},
    {"操作权限", "对不起，您无权进行操作权限设置！"},
};

TEST_F(OperatorRightsTest, AFalseRightShowsItsTextAsAnErrorAndWritesNothing) {
    // All the rows go in before the first count is taken, so these inserts cannot be mistaken for
    // writes made by the check.
    for (const Refusal& r : kRefusals) giveRight(kClerk, QString::fromUtf8(r.name), false);
    for (const Refusal& r : kRefusals) {
        // Without clearing, the prompts of earlier names would add up and the expected size of 1
        // would fail from the second name on.
        prompts.clear();
        const int changesBefore = totalChanges();
        EXPECT_FALSE(CheckOperatorRight(QString::fromUtf8(r.name))) << r.name;
        EXPECT_EQ(totalChanges(), changesBefore) << r.name;
        ASSERT_EQ(prompts.prompts().size(), 1) << r.name;
        EXPECT_EQ(prompts.last().text, QString::fromUtf8(r.text));
        EXPECT_EQ(prompts.last().kind, PromptKind::Error);
        EXPECT_EQ(prompts.last().caption, QStringLiteral("提示信息"));
    }
}

TEST_F(OperatorRightsTest, AMissingRowIsRefusedLikeAFalseRight) {
    // No right is given to anyone here, so each lookup finds no row; the outcome must match that
    // of an explicit false, text included.
    for (const Refusal& r : kRefusals) {
        prompts.clear();
        const int changesBefore = totalChanges();
        EXPECT_FALSE(CheckOperatorRight(QString::fromUtf8(r.name))) << r.name;
        EXPECT_EQ(totalChanges(), changesBefore) << r.name;
        ASSERT_EQ(prompts.prompts().size(), 1) << r.name;
        EXPECT_EQ(prompts.last().text, QString::fromUtf8(r.text));
        EXPECT_EQ(prompts.last().kind, PromptKind::Error);
    }
}

TEST_F(OperatorRightsTest, AGrantedRightPassesSilentlyForItsOperatorOnly) {
    giveRight(kClerk, QStringLiteral("超市销售"), true);
    giveRight(kClerk, QStringLiteral("数据清理"), false);
    // Same function as the clerk's refused one, but granted to a colleague, so a lookup that
    // ignored the operator could find this row.
    giveRight(QStringLiteral("收银员乙"), QStringLiteral("数据清理"), true);

    EXPECT_TRUE(CheckOperatorRight(QStringLiteral("超市销售")));
    EXPECT_TRUE(prompts.empty());

    // Another operator's right does not lend itself.
    EXPECT_FALSE(CheckOperatorRight(QStringLiteral("数据清理")));
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.last().text, QStringLiteral("对不起，您无权进行数据清理操作！"));

    // The check reads the operator of the moment.
    prompts.clear();
    SetCurrentOperatorName(QStringLiteral("收银员乙"));
    EXPECT_TRUE(CheckOperatorRight(QStringLiteral("数据清理")));
    EXPECT_FALSE(CheckOperatorRight(QStringLiteral("超市销售")));
    // Two checks but one prompt: the granted right adds nothing, the refused one adds its text.
    EXPECT_EQ(prompts.prompts().size(), 1);
}

TEST_F(OperatorRightsTest, TheSuperUserPassesWithoutReadingTheRightsTable) {
    // With the table gone, any read of it throws, which turns "does not read the table" into
    // something a test can see.
    execute(QStringLiteral("drop table [工作人员操作权限]"));
    // Anyone else now fails on the missing table: the check does read it.
    EXPECT_THROW(CheckOperatorRight(QStringLiteral("顾客开单")), DatabaseError);

    SetCurrentOperatorName(QStringLiteral("超级用户"));
    // Runs through the whole list of names, so no single function can need a row for the super
    // user.
    for (const QString& name : OperatorRightNames()) {
        EXPECT_TRUE(CheckOperatorRight(name)) << name.toStdString();
    }
    EXPECT_TRUE(prompts.empty());
}

TEST_F(OperatorRightsTest, NobodyLoggedInIsRefused) {
    // An empty operator name has no rights row and takes the ordinary refusal, not an exception or
    // a silent pass.
    SetCurrentOperatorName(QString());
    EXPECT_FALSE(CheckOperatorRight(QStringLiteral("营业报表")));
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.last().text, QStringLiteral("对不起，您无权进行营业报表操作！"));
}

// Together the checks prove that list and catalogue are the same set: 45 distinct names, each
// found exactly once in the catalogue, and 45 catalogue rows in total. Adding a function therefore
// means changing the list, the catalogue and both numbers.
TEST_F(OperatorRightsTest, EveryFunctionNameHasItsTextAndIsInTheCatalogueOfANewDatabase) {
    const QStringList names = OperatorRightNames();
    EXPECT_EQ(names.size(), 45);
    // A set drops duplicates, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());

    // The irregular texts; every other name has the common shape.
    const QSet<QString> withoutOperation = {QStringLiteral("技师管理"), QStringLiteral("系统设置"),
                                            QStringLiteral("预订管理"),
                                            QStringLiteral("代金券管理")};
    for (const QString& name : names) {
        QString expected;
        if (name == QStringLiteral("操作权限")) {
            expected = QStringLiteral("对不起，您无权进行操作权限设置！");
        } else if (withoutOperation.contains(name)) {
            expected = QStringLiteral("对不起，您无权进行") + name + QStringLiteral("！");
        } else {
            expected = QStringLiteral("对不起，您无权进行") + name + QStringLiteral("操作！");
        }
        EXPECT_TRUE(IsKnownRightName(name));
        EXPECT_EQ(RefusalText(name), expected) << name.toStdString();
        // The lookup name is written with "帐", never with "账".
        EXPECT_FALSE(name.contains(QStringLiteral("账"))) << name.toStdString();

        Query q(db(), QStringLiteral("select count(*) from [操作权限集合表] "
                                     "where [系统功能名称]=:gnmc"));
        q.bindText("gnmc", name);
        q.open();
        // Exactly one row: 0 would be a missing name, 2 a duplicate in the catalogue.
        EXPECT_EQ(q.field(0).asInt(), 1) << name.toStdString() << " is not in the catalogue";
    }
    // ... and the catalogue holds no name the check does not know.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from [操作权限集合表]")).toInt(), 45);
}

TEST(OperatorRightNames, CaptionsSpeltWithTheOtherCharacterAreNotFunctionNames) {
    // These use 账 where the function names use 帐. The two look alike but are different characters,
    // so the comparison fails and a caption cannot stand in for a lookup name.
    for (const char* caption : {"宾客结账", "结账单查询", "挂账单查询"}) {
        EXPECT_FALSE(IsKnownRightName(QString::fromUtf8(caption))) << caption;
    }
    EXPECT_TRUE(IsKnownRightName(QStringLiteral("宾客结帐")));
    EXPECT_TRUE(IsKnownRightName(QStringLiteral("结帐单查询")));
    EXPECT_TRUE(IsKnownRightName(QStringLiteral("挂帐单查询")));
}

#ifdef QT_NO_DEBUG
// Release builds (debug builds assert instead) refuse an unknown name with
// the common text.
TEST_F(OperatorRightsTest, AnUnknownNameIsRefusedWithTheCommonText) {
    // The name is spelt with 账 and so is unknown; the refusal still quotes it exactly as it was
    // passed.
    EXPECT_FALSE(CheckOperatorRight(QStringLiteral("宾客结账")));
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.last().text, QStringLiteral("对不起，您无权进行宾客结账操作！"));
}
#endif

}  // namespace
