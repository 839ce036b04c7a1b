// Operators and their rights: the rights editor "操作人员权限设置" with its
// pending batch, the add-operator dialog "操作人员", the console's opener and
// the refusal text of every function of the catalogue.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "core/current_operator.h"
#include "core/operator_rights.h"
#include "core/sentinels.h"
#include "db/password_form.h"
#include "settings/administration_openers.h"
#include "settings/operator_rights_window.h"
#include "settings/rights_batch_model.h"
#include "support/window_fixture.h"

namespace {

// Works on the rights window itself: the helpers click its lists and buttons, while stored and
// granted read the database. The difference between the two shows which ticks are still pending.
class OperatorRightsTest : public WindowFixture<TczszForm> {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The opener shows the window as a modal dialog. This empty handler lets it return at
        // once, and the test then goes on using the same window.
        modals.always("TczszForm", [](QWidget*) {});
    }
    void addOperator(const QString& name, const QString& password, const QString& again) {
        // The handler is registered before the click, since the dialog runs inside BitBtn1Click.
        modals.on("TgzrysingleForm", [=](QWidget* d) {
            control<QLineEdit>(d, "Edit1")->setText(name);
            control<QLineEdit>(d, "Edit2")->setText(password);
            control<QLineEdit>(d, "Edit3")->setText(again);
            control<QPushButton>(d, "BitBtn1")->click();
        });
        window->BitBtn1Click();
    }
    QStringList operators() { return GridColumnTexts(control<QTableView>("DBGrid1")); }
    void clickOperator(const QString& name) {
        auto* grid = control<QTableView>("DBGrid1");
        const int row = FindGridRow(grid, 0, name);
        ASSERT_GE(row, 0) << name.toStdString();
        // A real click moves the current row and sends the signal; emitting the signal alone would
        // leave the old row current, so both are done.
        grid->setCurrentIndex(grid->model()->index(row, 0));
        emit grid->clicked(grid->model()->index(row, 0));
    }
    // Clicks the tick box of a function in the rights list.
    void clickRight(const QString& function) {
        auto* grid = control<QTableView>("DBGrid2");
        // The row is found by the name of the function in column 2, and the click then goes to the
        // tick column of that row.
        const int row = FindGridRow(grid, 2, function);
        ASSERT_GE(row, 0) << "no right " << function.toStdString();
        emit grid->clicked(grid->model()->index(row, RightsBatchModel::kRightColumn));
    }
    // Reads the saved right and not the list on the screen, so a pending tick still gives false.
    bool stored(const QString& op, const QString& function) {
        Query q(db(),
                "select [操作权限] from [工作人员操作权限] where [操作人员]=:o and "
                "[系统功能名称]=:f");
        q.bindText("o", op);
        q.bindText("f", function);
        q.open();
        return q.field(0).asBool();
    }
    int granted(const QString& op) {
        Query q(db(),
                "select count(*) from [工作人员操作权限] where [操作人员]=:o and "
                "[操作权限]<>0");
        q.bindText("o", op);
        q.open();
        return static_cast<int>(q.field(0).asInt());
    }
};

TEST_F(OperatorRightsTest, ANewOperatorIsRefusedEveryFunctionWithItsOwnText) {
    OpenOperatorRights(window.get());
    EXPECT_TRUE(operators().isEmpty());  // "超级用户" is never listed
    EXPECT_EQ(control<QTableView>("DBGrid2")->model()->rowCount(), 0);

    // The spaces around the name are cut off, but the space inside the password belongs to it:
    // "pass" must not match later.
    addOperator(QStringLiteral(" 小王 "), QStringLiteral("pa ss"), QStringLiteral("pa ss"));
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(operators(), QStringList{QStringLiteral("小王")});
    // A new operator gets a row for each of the 45 functions in the catalogue, all set to 0, so
    // nothing is allowed until it is ticked.
    EXPECT_EQ(scalar("select count(*) from [工作人员操作权限] where [操作人员]='小王' and "
                     "[操作权限]=0")
                  .toInt(),
              45);
    EXPECT_EQ(scalar("select count(*) from [操作权限集合表]").toInt(), 45);
    const QString hash =
        scalar("select [操作密码] from [操作人员] where [操作人员]='小王'").toString();
    // The password is stored as a hash, so it can be checked with MatchOperatorPassword but not
    // read back.
    EXPECT_TRUE(IsHashedPassword(hash));
    EXPECT_TRUE(MatchOperatorPassword(QStringLiteral("pa ss"), hash));
    EXPECT_FALSE(MatchOperatorPassword(QStringLiteral("pass"), hash));
    // The rights of the new (first) operator are shown, the operator column hidden.
    auto* rights = control<QTableView>("DBGrid2");
    EXPECT_EQ(rights->model()->rowCount(), 45);
    EXPECT_TRUE(rights->isColumnHidden(0));
    EXPECT_EQ(rights->columnWidth(2), 150);

    // CheckOperatorRight asks about the current operator, so the new one has to take that place
    // first.
    SetCurrentOperatorName(QStringLiteral("小王"));
    const QStringList names = OperatorRightNames();
    // Stops the test if the catalogue is short; the loop below would pass without checking
    // anything on an empty list.
    ASSERT_EQ(names.size(), 45);
    for (const QString& name : names) {
        prompts.clear();
        EXPECT_FALSE(CheckOperatorRight(name)) << name.toStdString();
        ASSERT_EQ(prompts.prompts().size(), 1);
        EXPECT_EQ(prompts.last().text, RefusalText(name));
        EXPECT_EQ(prompts.last().kind, PromptKind::Error);
        EXPECT_EQ(prompts.last().caption, QStringLiteral("提示信息"));
    }
}

// Needs neither window nor database, since the names and texts come from the catalogue in the
// code.
TEST(OperatorRightNames, TheIrregularRefusalTexts) {
    const struct {
        const char* name;
        const char* text;
    } irregular[] = {
        {"预订管理", "对不起，您无权进行预订管理！"},
        {"技师管理", "对不起，您无权进行技师管理！"},
        {"系统设置", "对不起，您无权进行系统设置！"},
        {"代金券管理", "对不起，您无权进行代金券管理！"},
        {"操作权限", "对不起，您无权进行操作权限设置！"},
        // looked up with "帐" under buttons captioned with "账"
        {"宾客结帐", "对不起，您无权进行宾客结帐操作！"},
        {"结帐单查询", "对不起，您无权进行结帐单查询操作！"},
        {"挂帐单查询", "对不起，您无权进行挂帐单查询操作！"},
        {"顾客开单", "对不起，您无权进行顾客开单操作！"},
    };
    for (const auto& r : irregular) {
        EXPECT_TRUE(IsKnownRightName(QString::fromUtf8(r.name))) << r.name;
        EXPECT_EQ(RefusalText(QString::fromUtf8(r.name)), QString::fromUtf8(r.text)) << r.name;
    }
    // The same word written with "账" is not a known right, so a caller has to use the spelling of
    // the catalogue and not that of the button.
    EXPECT_FALSE(IsKnownRightName(QStringLiteral("宾客结账")));
    // Every name of the shipped catalogue has its text, and no other.
    QStringList texts;
    for (const QString& name : OperatorRightNames()) texts << RefusalText(name);
    // 45 texts must remain after duplicates are removed, so no two functions share a refusal.
    texts.removeDuplicates();
    EXPECT_EQ(texts.size(), 45);
}

TEST_F(OperatorRightsTest, TicksStayPendingUntilAnotherOperatorIsClicked) {
    OpenOperatorRights(window.get());
    addOperator(QStringLiteral("小王"), "1", "1");
    addOperator(QStringLiteral("小李"), "2", "2");
    EXPECT_EQ(operators(), (QStringList{QStringLiteral("小王"), QStringLiteral("小李")}));

    // Nobody was clicked yet: after an addition the list shows the rights of the first operator,
    // so these ticks belong to "小王".
    clickRight(QStringLiteral("技师管理"));
    clickRight(QStringLiteral("宾客结帐"));
    clickRight(QStringLiteral("宾客结帐"));  // flipped back
    EXPECT_TRUE(window->Rights()->right(9));
    // Three clicks leave one pending change, because the second click on the same function cancels
    // the first.
    EXPECT_EQ(window->Rights()->pendingCount(), 1);
    EXPECT_EQ(granted(QStringLiteral("小王")), 0);
    // Clicking another column changes nothing.
    emit control<QTableView>("DBGrid2")->clicked(
        control<QTableView>("DBGrid2")->model()->index(0, 2));
    EXPECT_EQ(window->Rights()->pendingCount(), 1);

    // Moving to another operator writes the batch for the one being left. The new operator must
    // not receive it.
    clickOperator(QStringLiteral("小李"));
    EXPECT_TRUE(stored(QStringLiteral("小王"), QStringLiteral("技师管理")));
    EXPECT_EQ(granted(QStringLiteral("小王")), 1);
    EXPECT_EQ(granted(QStringLiteral("小李")), 0);
    // Column 0 is hidden from the user but holds the operator's name, so it tells whose rights are
    // loaded.
    EXPECT_EQ(control<QTableView>("DBGrid2")->model()->index(0, 0).data().toString(),
              QStringLiteral("小李"));

    SetCurrentOperatorName(QStringLiteral("小王"));
    EXPECT_TRUE(CheckOperatorRight(QStringLiteral("技师管理")));
    EXPECT_FALSE(CheckOperatorRight(QStringLiteral("宾客结帐")));
}

TEST_F(OperatorRightsTest, PendingTicksAreWrittenWhenAnOperatorIsAddedOrTheWindowCloses) {
    OpenOperatorRights(window.get());
    addOperator(QStringLiteral("小王"), "1", "1");
    clickRight(QStringLiteral("数据备份"));
    // Adding an operator loads the rights list anew, so the ticks of "小王" have to be written
    // before that or they would be lost.
    addOperator(QStringLiteral("小李"), "2", "2");
    EXPECT_TRUE(stored(QStringLiteral("小王"), QStringLiteral("数据备份")));

    // The list shows the first operator again.
    clickRight(QStringLiteral("数据恢复"));
    EXPECT_FALSE(stored(QStringLiteral("小王"), QStringLiteral("数据恢复")));
    // Closing also writes what is pending, even though the window is left by way of reject; there
    // is no way here to drop the ticks by closing.
    window->reject();
    EXPECT_TRUE(stored(QStringLiteral("小王"), QStringLiteral("数据恢复")));
    EXPECT_FALSE(dm().ADOQ_czqx.isOpen());
    EXPECT_FALSE(dm().ADODS_gzry.isOpen());
}

TEST_F(OperatorRightsTest, TheDialogRefusesMissingOrRepeatedInput) {
    OpenOperatorRights(window.get());
    // A name or a password made up of spaces counts as empty. The name of the superuser is refused
    // although that operator is never shown in the list.
    const struct {
        QString name, password, again, refusal;
        PromptKind kind;
    } cases[] = {
        {" ", "1", "1", QStringLiteral("操作人员不能为空！"), PromptKind::Error},
        {QStringLiteral("小王"), "  ", "  ", QStringLiteral("操作密码不能为空！"),
         PromptKind::Error},
        {QStringLiteral("小王"), "1", "2", QStringLiteral("两次密码不同，请重新输入！"),
         PromptKind::Warning},
        {SuperUserName, "1", "1", QStringLiteral("请输入不同的操作人员！"), PromptKind::Error},
    };
    for (const auto& c : cases) {
        prompts.clear();
        QString left;
        modals.on("TgzrysingleForm", [&](QWidget* d) {
            control<QLineEdit>(d, "Edit1")->setText(c.name);
            control<QLineEdit>(d, "Edit2")->setText(c.password);
            control<QLineEdit>(d, "Edit3")->setText(c.again);
            // Both passwords show as "*", as at the login.
            EXPECT_EQ(control<QLineEdit>(d, "Edit2")->displayText(),
                      QString(c.password.size(), QLatin1Char('*')));
            EXPECT_EQ(control<QLineEdit>(d, "Edit3")->displayText(),
                      QString(c.again.size(), QLatin1Char('*')));
            control<QPushButton>(d, "BitBtn1")->click();
            // The edits are read while the dialog still exists, to see which of them the refusal
            // has cleared.
            left = control<QLineEdit>(d, "Edit1")->text() + "|" +
                   control<QLineEdit>(d, "Edit2")->text() + "|" +
                   control<QLineEdit>(d, "Edit3")->text();
        });
        window->BitBtn1Click();
        ASSERT_EQ(prompts.prompts().size(), 1) << c.refusal.toStdString();
        EXPECT_EQ(prompts.last().text, c.refusal);
        EXPECT_EQ(prompts.last().kind, c.kind);
        // Different passwords clear both password edits and keep the name, giving "小王||". The
        // superuser's name clears all three, giving "||".
        if (c.refusal == QStringLiteral("两次密码不同，请重新输入！")) {
            EXPECT_EQ(left, QStringLiteral("小王||"));
        }
        if (c.refusal == QStringLiteral("请输入不同的操作人员！")) {
            EXPECT_EQ(left, "||");
        }
    }
    // The one operator left is the superuser, who was there from the start; no refused input added
    // a row or any rights.
    EXPECT_EQ(scalar("select count(*) from [操作人员]").toInt(), 1);
    EXPECT_EQ(scalar("select count(*) from [工作人员操作权限]").toInt(), 0);
}

TEST_F(OperatorRightsTest, DeletingAnOperatorTakesItsRightsAndTheLastLeavesAnEmptyList) {
    OpenOperatorRights(window.get());
    addOperator(QStringLiteral("小王"), "1", "1");
    addOperator(QStringLiteral("小李"), "2", "2");
    clickOperator(QStringLiteral("小李"));
    clickRight(QStringLiteral("营业报表"));  // written before the delete takes the list away

    clickOperator(QStringLiteral("小王"));
    // The refusal holds for one question. The next click on the same button is answered with yes,
    // and the operator is deleted.
    prompts.answer(false);
    window->BitBtn2Click();
    EXPECT_EQ(prompts.last().text, QStringLiteral("确定删除该操作人员吗？"));
    EXPECT_EQ(prompts.last().caption, QStringLiteral("删除"));
    EXPECT_EQ(operators().size(), 2);

    window->BitBtn2Click();
    EXPECT_EQ(operators(), QStringList{QStringLiteral("小李")});
    EXPECT_EQ(scalar("select count(*) from [工作人员操作权限] where [操作人员]='小王'").toInt(), 0);
    // The rights of the other operator must survive the deletion, including the tick that was
    // written by the click on "小王".
    EXPECT_TRUE(stored(QStringLiteral("小李"), QStringLiteral("营业报表")));
    EXPECT_EQ(control<QTableView>("DBGrid2")->model()->index(0, 0).data().toString(),
              QStringLiteral("小李"));

    // No operator is clicked before this: the deletion has moved on to "小李", so the same button
    // now removes the last one listed.
    window->BitBtn2Click();
    EXPECT_TRUE(operators().isEmpty());
    EXPECT_EQ(control<QTableView>("DBGrid2")->model()->rowCount(), 0);
    // The superuser stays in the table although the list is empty.
    EXPECT_EQ(scalar("select count(*) from [操作人员]").toInt(), 1);
    window->BitBtn2Click();  // nothing left to delete
    EXPECT_EQ(scalar("select count(*) from [操作人员]").toInt(), 1);
}

TEST_F(OperatorRightsTest, TheOpenerIsRefusedWithoutTheRight) {
    execute("insert into [操作人员] values ('前台','x')");
    // Inserts the right as a row with 0, which is a refusal on record; further down the row is
    // missing altogether, and then it is there with 1.
    execute("insert into [工作人员操作权限] values ('前台','系统管理','操作权限',0)");
    SetCurrentOperatorName(QStringLiteral("前台"));
    OpenOperatorRights(window.get());
    EXPECT_EQ(prompts.last().text, QStringLiteral("对不起，您无权进行操作权限设置！"));
    // The right is checked before the window is shown, so a refusal opens nothing.
    EXPECT_TRUE(modals.shown().isEmpty());
    // An operator without the right's row is refused the same way.
    execute("delete from [工作人员操作权限]");
    OpenOperatorRights(window.get());
    EXPECT_EQ(prompts.prompts().size(), 2);
    execute("insert into [工作人员操作权限] values ('前台','系统管理','操作权限',1)");
    OpenOperatorRights(window.get());
    // Three calls of the opener and one window shown: just the last call had the right.
    EXPECT_EQ(modals.shown(), QStringList{"TczszForm"});
    EXPECT_EQ(operators(), QStringList{QStringLiteral("前台")});
}

}  // namespace
