/*
 * Tests registration from staging free wristbands to the saved bill, its lines, the unit states,
 * the board calls and the printed slip. Wristbands move from the free tree to the staged tree and
 * back, and one staged wristband is the main one, shown in Edit2, which carries the deposit.
 * Saving writes one bill number for all of them and only then touches the board and the preview.
 * The helpers act on the form's controls by name and read the result back from the tables as short
 * strings. The form must be prepared before anything is staged.
 */
#include "frontdesk/guest_registration.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "core/daily_number.h"
#include "frontdesk/checkin_slip.h"
#include "frontdesk_fixture.h"
#include "platform/data/database_error.h"
#include "platform/ui/money_edit.h"

namespace {

class GuestRegistrationTest : public FrontdeskFixture {
  protected:
    void SetUp() override {
        FrontdeskFixture::SetUp();
        // The form prints through this pointer, so it is set before any test can save.
        form.KdxxreportForm = &slip;
    }

    QTreeWidget* tree(int n) {
        return control<QTreeWidget>(&form, n == 1 ? "TreeView1" : "TreeView2");
    }
    // "group/wristband" for every wristband node, "group/" for an empty group.
    QStringList treeTexts(int n) {
        QStringList out;
        for (QTreeWidgetItemIterator it(tree(n)); *it; ++it) {
            if (!(*it)->parent() && (*it)->childCount() == 0) out << (*it)->text(0) + "/";
            if ((*it)->parent()) out << (*it)->parent()->text(0) + "/" + (*it)->text(0);
        }
        return out;
    }
    // Makes the first node with this text current, group nodes included. If none matches, the test
    // is marked failed but goes on with the old current node.
    void select(int n, const QString& text) {
        for (QTreeWidgetItemIterator it(tree(n)); *it; ++it) {
            if ((*it)->text(0) == text) {
                tree(n)->setCurrentItem(*it);
                return;
            }
        }
        ADD_FAILURE() << "no node " << text.toStdString();
    }
    // Sends Enter after setting the text, because it is the key and not the text that stages the
    // wristband.
    void type(const QString& number) {
        auto* edit = control<QLineEdit>(&form, "Edit1");
        edit->setText(number);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QString text(const char* name) { return control<QLineEdit>(&form, name)->text(); }
    QString label7() { return control<QLabel>(&form, "Label7")->text(); }
    // Sets the raw text and not a number, so that input such as "." can reach the check made on
    // saving.
    void setDeposit(const QString& t) { control<MoneyEdit>(&form, "CurrencyEdit1")->setText(t); }
    void setRemark(const QString& t) { control<QLineEdit>(&form, "Edit3")->setText(t); }
    void save() { form.BitBtn1Click(); }

    // "wristband|bill|deposit|total|remark" of every open bill row.
    QStringList openBills() {
        // Ordering by 编号 returns the rows as they were inserted, so the main wristband comes
        // first.
        Query q(db(), QStringLiteral("select * from [顾客开单] order by [编号]"));
        q.open();
        QStringList out;
        for (; !q.eof(); q.next()) {
            out << QStringList{q.field("手牌号").asString(), q.field("帐单号").asString(),
                               q.field("押金金额").asString(), q.field("消费金额").asString(),
                               q.field("备注").asString()}
                       .join('|');
        }
        return out;
    }
    // "wristband code amount" of every line.
    QStringList lines() {
        Query q(db(), QStringLiteral("select * from [顾客消费] order by [编号]"));
        q.open();
        QStringList out;
        for (; !q.eof(); q.next()) {
            out << q.field("手牌号").asString() + " " + q.field("项目编码").asString() + " " +
                       q.field("消费金额").asString();
        }
        return out;
    }

    RecordingBoard board;
    TkdxxreportForm slip;
    // Declared last and therefore destroyed first, while the slip it points to still exists.
    TlbdjForm form;
};

TEST_F(GuestRegistrationTest, OpeningEmptyListsTheFreeWristbandsByType) {
    form.PrepareEmpty();
    EXPECT_EQ(treeTexts(1),
              (QStringList{"男宾(男)/A01", "男宾(男)/A02", "男宾(男)/A03", "女宾(女)/B01"}));
    EXPECT_TRUE(treeTexts(2).isEmpty());
    EXPECT_EQ(label7(), "预备开单手牌");
    EXPECT_EQ(form.StagedCount, 0);
    EXPECT_EQ(form.StagedRootNode, nullptr);
    EXPECT_TRUE(control<QCheckBox>(&form, "CheckBox1")->isChecked());
    QTreeWidgetItem* node = tree(1)->topLevelItem(0)->child(0);
    EXPECT_EQ(node->data(0, TlbdjForm::kImageRole).toInt(), 0);
    EXPECT_EQ(node->data(0, TlbdjForm::kSelectedImageRole).toInt(), 1);
}

TEST_F(GuestRegistrationTest, TwoTypesOpenOnOneBillWithTheDepositOnTheMainOnly) {
    form.PrepareEmpty();
    type("A01");
    select(1, "B01");
    form.SpeedButton1Click();
    EXPECT_EQ(treeTexts(2), (QStringList{"男宾(男)/A01", "女宾(女)/B01"}));
    EXPECT_EQ(label7(), "预备开单手牌：共（2）个");
    // The first wristband staged becomes the main one and stays so when more are added.
    EXPECT_EQ(text("Edit2"), "A01");
    select(2, "B01");  // a non-main wristband selected while the deposit is typed
    setDeposit("200");
    // The quote and the wildcard signs must be stored as typed; only the spaces at the two ends
    // go.
    setRemark("  生日 '*%  ");
    save();

    EXPECT_EQ(openBills(), (QStringList{"A01|KD202403150001|200|0|生日 '*%",
                                        "B01|KD202403150001|0|0|生日 '*%"}));
    // A01 gets the ticket at 20, the minimum charge of 50 for 男宾 and an hourly line that starts at
    // 0. B01 gets the ticket alone, as its type has neither of the others.
    EXPECT_EQ(lines(), (QStringList{"A01 001 20", "A01 abc123 50", "A01 bcd234 0", "B01 001 20"}));
    // The hourly line already carries the rate of 30 while its amount is still 0.
    EXPECT_EQ(scalar("select [项目单价] from [顾客消费] where [项目编码]='bcd234'").toDouble(), 30);
    EXPECT_EQ(count("开单帐号"), 1);
    EXPECT_EQ(stateOf("A01"), "占用");
    EXPECT_EQ(stateOf("B01"), "占用");
    // Each wristband reports its own change, counters first and then the icon, in the order of
    // staging.
    EXPECT_EQ(board.calls, (QStringList{"counters:可供>占用", "icon:A01:占用", "counters:可供>占用",
                                        "icon:B01:占用"}));
    EXPECT_TRUE(prompts.empty());

    ASSERT_EQ(previews.count(), 1);
    const RenderedReport& report = previews.last();
    EXPECT_EQ(report.caption, "开单信息");
    ASSERT_EQ(report.pageCount(), 1);
    EXPECT_NEAR(report.page(0).sizeMm.width(), 58.0, 0.01);
    EXPECT_NEAR(report.page(0).sizeMm.height(), 53.18, 0.01);
    // The main wristband has its own line; the others follow on the next, each closed by a
    // semicolon.
    EXPECT_EQ(report.texts(),
              (QStringList{"开单信息", "主单手牌：A01", "其它手牌：B01;", "押金金额：200.00",
                           "进场时间：24-03-15 10:30", "宾客确认："}));
    const TextRun* title = report.page(0).findText("开单信息");
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->rectMm.top(), 5 + 2.1, 0.01);
    EXPECT_TRUE(title->font.bold());
    EXPECT_EQ(title->font.family, "宋体");
    EXPECT_NEAR(report.page(0).findText("宾客确认：")->rectMm.top(), 5 + 33.9, 0.01);
}

TEST_F(GuestRegistrationTest, UnstagingMovesTheMainAndPutsTheWristbandBack) {
    form.PrepareEmpty();
    type("A01");
    type("A02");
    type("B01");
    select(2, "A01");
    form.SpeedButton2Click();
    EXPECT_EQ(text("Edit2"), "A02");  // the second node in tree order
    // A01 returns to the end of its group, behind A03, and not to its old place. The group 女宾(女)
    // stays in the free tree although its only wristband is staged.
    EXPECT_EQ(treeTexts(1), (QStringList{"男宾(男)/A03", "男宾(男)/A01", "女宾(女)/"}));
    EXPECT_EQ(label7(), "预备开单手牌：共（2）个");

    select(2, "B01");
    // A click in the staged tree makes the selected wristband the main one; unstaging it below
    // hands the role back to A02.
    form.TreeView2Click();
    EXPECT_EQ(text("Edit2"), "B01");
    form.SpeedButton2Click();
    EXPECT_EQ(text("Edit2"), "A02");
    EXPECT_EQ(treeTexts(2), QStringList{"男宾(男)/A02"});  // the empty group went
    select(2, "A02");
    form.SpeedButton2Click();
    EXPECT_EQ(text("Edit2"), "");
    EXPECT_EQ(form.StagedCount, 0);
    EXPECT_TRUE(treeTexts(2).isEmpty());

    save();
    EXPECT_EQ(prompts.texts(), QStringList{"没有发现预备开单的手牌！"});
    EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
    // With nothing staged, saving stops before it takes a bill number, so all three tables stay
    // empty.
    EXPECT_EQ(count("开单帐号") + count("顾客开单") + count("顾客消费"), 0);
}

TEST_F(GuestRegistrationTest, TypedNumbersThatAreNotFreeAreRefused) {
    form.PrepareEmpty();
    // Occupied, disabled and unknown numbers, and then the text of a group node, which a search of
    // the tree by text alone would wrongly accept.
    for (const QString number : {"A04", "A05", "ZZ9", "男宾(男)"}) {
        type(number);
        EXPECT_EQ(prompts.last().text, "手牌“" + number + "”不可供或无此手牌！");
        EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
        EXPECT_EQ(text("Edit1"), "");
    }
    EXPECT_EQ(form.StagedCount, 0);
    type("   ");
    EXPECT_EQ(prompts.prompts().size(), 4);  // an empty number does nothing
}

TEST_F(GuestRegistrationTest, RemarksAndDepositsAsTyped) {
    struct Case {
        QString deposit, remark;
        QString storedDeposit, storedRemark;  // empty deposit: refused
    };
    // An empty or blank remark is stored as "*" and an empty deposit as 0. A line break inside the
    // remark is kept, and a lone point is not a number.
    const Case cases[] = {
        {"", "", "0", "*"},
        {"", "   ", "0", "*"},
        {"12.5", " 行 1\n行 2 ", "12.5", "行 1\n行 2"},
        {".", "x", "", ""},
    };
    int bills = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deposit.toStdString());
        // The case before may have left A01 occupied, so it is freed again. The rows of 开单帐号 are
        // kept, so the numbers run on: the third saved bill is KD202403150003.
        execute("update [手牌房间] set [状态]='可供' where [编号]='A01'");
        execute("delete from [顾客开单]");
        prompts.clear();
        form.PrepareEmpty();
        type("A01");
        setDeposit(c.deposit);
        setRemark(c.remark);
        save();
        if (c.storedDeposit.isEmpty()) {
            EXPECT_EQ(prompts.texts(), QStringList{"请输入有效的数值！"});
            EXPECT_EQ(count("顾客开单"), 0);
            // A refused deposit must not use up a bill number.
            EXPECT_EQ(count("开单帐号"), bills);
            continue;
        }
        ++bills;
        EXPECT_EQ(openBills(), QStringList{QStringLiteral("A01|KD20240315%1|%2|0|%3")
                                               .arg(bills, 4, 10, QLatin1Char('0'))
                                               .arg(c.storedDeposit, c.storedRemark)});
    }
}

TEST_F(GuestRegistrationTest, EnterInTheRemarkSavesNothing) {
    form.PrepareEmpty();
    type("A01");
    // The form is shown so that the check at the end can tell whether Enter closed it.
    form.show();
    auto* remark = control<QLineEdit>(&form, "Edit3");
    remark->setFocus();
    QTest::keyClick(remark, Qt::Key_Return);
    EXPECT_EQ(count("顾客开单"), 0);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(GuestRegistrationTest, AReservedWristbandOpensLikeAnyOtherAndCountsAsReserved) {
    form.PrepareWithWristband("A06", "男宾", "男");
    EXPECT_EQ(treeTexts(2), QStringList{"男宾(男)/A06"});
    EXPECT_EQ(text("Edit2"), "A06");
    EXPECT_EQ(label7(), "预备开单手牌：共（1）个");
    EXPECT_EQ(form.StagedCount, 1);
    // Without the tick the bill is saved as usual but no slip is previewed.
    control<QCheckBox>(&form, "CheckBox1")->setChecked(false);
    save();
    EXPECT_EQ(openBills(), QStringList{"A06|KD202403150001|0|0|*"});
    EXPECT_EQ(stateOf("A06"), "占用");
    // The counters move from 预订, the state A06 had, and not from 可供 as for a free wristband.
    EXPECT_EQ(board.calls, (QStringList{"counters:预订>占用", "icon:A06:占用"}));
    EXPECT_EQ(previews.count(), 0);
}

TEST_F(GuestRegistrationTest, AFreeWristbandStagedFromTheBoardLeavesTheFreeTree) {
    form.PrepareWithWristband("A02", "男宾", "男");
    EXPECT_EQ(treeTexts(1), (QStringList{"男宾(男)/A01", "男宾(男)/A03", "女宾(女)/B01"}));
    // The current node moves on to the next wristband in the group when A02 is taken out.
    EXPECT_EQ(tree(1)->currentItem()->text(0), "A03");
}

TEST_F(GuestRegistrationTest, WithTheRoomBoardShownNeitherCountersNorIconsMove) {
    // With this mode set, the save still writes the state and previews the slip but makes no board
    // call.
    board.mode = 2;
    form.PrepareEmpty();
    type("A01");
    save();
    EXPECT_EQ(stateOf("A01"), "占用");
    EXPECT_TRUE(board.calls.isEmpty());
    EXPECT_EQ(previews.count(), 1);
}

TEST_F(GuestRegistrationTest, AFailedSaveLeavesNothingAndARetryWritesOneSet) {
    // The first line goes in and the second aborts, so the save fails midway and has something to
    // undo.
    execute(
        "create trigger fail_second_line before insert on [顾客消费] "
        "when (select count(*) from [顾客消费]) >= 1 begin select raise(abort, 'forced'); end");
    form.PrepareEmpty();
    type("A01");
    type("A02");
    form.show();
    EXPECT_THROW(save(), DatabaseError);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(count("开单帐号") + count("顾客开单") + count("顾客消费"), 0);
    EXPECT_EQ(stateOf("A01"), "可供");
    // The board must hear nothing of a failed save, or it would show A01 as occupied while the
    // table says 可供.
    EXPECT_TRUE(board.calls.isEmpty());
    EXPECT_EQ(previews.count(), 0);

    execute("drop trigger fail_second_line");
    // Saves again without staging anew: the failed attempt has to leave the form open with its
    // wristbands in place.
    save();
    EXPECT_FALSE(form.isVisible());
    // The number is again 0001, because the one taken by the failed save was undone with the rest.
    EXPECT_EQ(openBills(), (QStringList{"A01|KD202403150001|0|0|*", "A02|KD202403150001|0|0|*"}));
    // Three lines for each of the two 男宾 wristbands: ticket, minimum charge and hourly line.
    EXPECT_EQ(lines().size(), 6);
    EXPECT_EQ(previews.count(), 1);
}

TEST_F(GuestRegistrationTest, TheTenThousandthBillOfADayIsRefusedWithNothingWritten) {
    // The last number that fits the four digits after the date, so the next bill of the day has
    // none left.
    execute(
        "insert into [开单帐号] ([开单日期],[单据号]) values('2024-03-15 "
        "00:00:00','KD202403159999')");
    form.PrepareEmpty();
    type("A01");
    EXPECT_THROW(save(), DailyNumberExhausted);
    // The one row is the number inserted above.
    EXPECT_EQ(count("开单帐号"), 1);
    EXPECT_EQ(count("顾客开单"), 0);
    EXPECT_EQ(stateOf("A01"), "可供");
}

}  // namespace
