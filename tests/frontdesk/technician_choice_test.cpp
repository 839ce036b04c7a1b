/*
 * Checks what happens when an ordered item needs a technician. The order opens the choice window,
 * and a confirmed choice writes the service line, the commission row, the technician's busy mark
 * if that setting is on, and a reminder if minutes were given. The commission row and the reminder
 * both carry the number of the service line, so the line has to exist first, and a failure in a
 * later write must remove them all. The last tests swap the technician of a booked room, which
 * moves the commission row and leaves the service line as it was.
 */
#include <QLabel>

#include "consumption_fixture.h"
#include "platform/data/database_error.h"

namespace {

class TechnicianChoiceTest : public ConsumptionFixture {
  protected:
    void SetUp() override {
        ConsumptionFixture::SetUp();
        window->PrepareFor(QStringLiteral("A04"));
    }
    // Gives the state and the served text as one string, so a free technician reads "闲|". The
    // coalesce is needed because joining a null in SQL would make the whole result null.
    QString technicianState(const QString& number) {
        return scalar(QStringLiteral("select [当前状态]||'|'||coalesce([当前服务对象],'') from "
                                     "[技师] where [编号]='%1'")
                          .arg(number))
            .toString();
    }
    // Reads only the newest row, so tests may book several in a row. Tests pick fields by position
    // between spaces; the service time itself contains a space, so the line number is taken from
    // the end with section -1.
    QString commissionRow() {
        return scalar(
                   "select [技师编号]||' '||[技师姓名]||' '||[服务项目]||' '||[提成比例]||' '||"
                   "[数量]||' '||[消费金额]||' '||[打折比例]||' '||[提成类型]||' '||[提成类别]||' "
                   "'||"
                   "[手牌号]||' '||[帐单号]||' '||[服务时间]||' '||[标记编号] from [员工提成] "
                   "order by rowid desc limit 1")
            .toString();
    }
    // Takes the highest number among the lines of this item, because the same item may have been
    // booked before.
    qint64 lineId(const QString& item) {
        return scalar(QStringLiteral("select max([编号]) from [顾客消费] where [消费项目]='%1'")
                          .arg(item))
            .toLongLong();
    }
};

TEST_F(TechnicianChoiceTest, ChoosingChecksTheStateAndMarksTheTechnicianBusy) {
    // A free technician is accepted whatever the settings. A busy one is accepted only with
    // continuous service on and when already serving this same wristband, so A01's technician is
    // refused in either case. A stopped one is refused even with that setting on.
    const struct {
        const char* state;
        const char* serving;
        bool continuous;
        bool markBusy;
        bool accepted;
        const char* after;  // the state afterwards
    } cases[] = {
        {"闲", "", false, true, true, "忙|正在为A04:做足疗服务"},
        {"闲", "", false, false, true, "闲|"},
        {"忙", "正在为A04:做足疗服务", true, true, true, "忙|正在为A04:做足疗服务"},
        {"忙", "正在为A04:做足疗服务", false, true, false, "忙|正在为A04:做足疗服务"},
        {"忙", "正在为A01:做足疗服务", true, true, false, "忙|正在为A01:做足疗服务"},
        {"停工", "", true, true, false, "停工|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + c.serving);
        execute("delete from [顾客消费]");
        execute("delete from [员工提成]");
        // Deleting the lines does not lower the bill, so its total is set back by hand. Otherwise
        // the sum check at the end of the loop would fail from the second case on.
        execute("update [顾客开单] set [消费金额]=0");
        Query q(db(), "update [技师] set [当前状态]=:zt,[当前服务对象]=:dx where [编号]='T01'");
        q.bindText("zt", c.state);
        q.bindText("dx", c.serving);
        q.exec();
        settings(c.markBusy, c.continuous);
        prompts.clear();
        bool stayedOpen = false;
        modals.on<TxzjsForm>([&](TxzjsForm* w) {
            confirmIn(w, "T01", false, 0);
            // A refusal leaves Confirmed at 0 and the window open. The handler must then cancel it
            // itself, or the modal call inside add would not return.
            stayedOpen = w->Confirmed == 0;
            if (stayedOpen) w->BitBtn2Click();
        });
        add("M1", "2");
        EXPECT_EQ(technicianState("T01"), c.after);
        if (c.accepted) {
            EXPECT_TRUE(prompts.empty());
            EXPECT_EQ(lines(), QStringList{"足疗 88 2 176"});
            // The mode is joined without coalesce, so getting the bare name back shows that it was
            // stored as an empty text and not as null.
            EXPECT_EQ(scalar("select [服务生]||[计费方式] from [顾客消费]").toString(), "张三");
            // With two units ordered the row holds quantity 2.0 and the unit price 88.0, not the
            // line amount of 176.
            EXPECT_EQ(commissionRow(), QStringLiteral("T01 张三 足疗 0.0 2.0 88.0 1.0 轮单 1 A04 "
                                                      "KD01 2024-03-15 10:30:00 %1")
                                           .arg(lineId("足疗")));
        } else {
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(prompts.texts(), QStringList{"此技师处于非服务状态，不能选择此技师！"});
            EXPECT_EQ(count("顾客消费"), 0);
            EXPECT_EQ(count("员工提成"), 0);
        }
        expectTotalIsLineSum();
    }
}

TEST_F(TechnicianChoiceTest, TheRuleOfTheItemAndTypeGivesTheRateAndKind) {
    execute(
        "insert into [提成设置] ([项目类别],[项目编码],[技师类型],[轮单提成],[点单提成],[提成类别])"
        " values('按摩','M1','高级',5,8,2),('按摩','M1','初级',1,1,1)");
    chooseTechnician("T01", true);
    add("M1");
    // The rule for this item and the type 高级 applies. T01 was asked for by the guest, so the rate
    // is the 8 of [点单提成] and not the 5 of [轮单提成]. The plain select is enough while only one row
    // exists.
    EXPECT_EQ(scalar("select [提成比例]||[提成类型]||[提成类别] from [员工提成]").toString(),
              "8.0点单2");
    chooseTechnician("T02");
    add("M1");
    // Chosen in turn and not by request, so the same rule now yields 5.
    EXPECT_EQ(commissionRow().section(' ', 3, 3), "5.0");
    execute("delete from [提成设置]");
    chooseTechnician("T01", true);
    add("M1");
    // Without a rule the choice still goes through, with rate 0 and kind 1 as defaults.
    EXPECT_EQ(commissionRow().section(' ', 3, 8), "0.0 1.0 88.0 1.0 点单 1");
}

TEST_F(TechnicianChoiceTest, ATimerWritesItsReminderDueAfterTheMinutes) {
    execute("update [商品信息] set [计费方式]='包厢计时' where [项目编码]='R02'");
    // Makes the room's category require a technician, so that booking R02 goes through the choice
    // window too.
    execute("update [商品类别] set [是否需要服务生提供服务]='需要' where [商品类别]='商务包'");
    // Zero minutes write no reminder. The last case crosses midnight: 23:50 plus 30 minutes is
    // 00:20, and only the detailed time shows that the date moved on to the 16th.
    const struct {
        QDateTime now;
        const char* code;
        int minutes;
        const char* due;
        const char* reminder;
    } cases[] = {
        {QDateTime(QDate(2024, 3, 15), QTime(14, 10)), "M1", 0, "", ""},
        {QDateTime(QDate(2024, 3, 15), QTime(14, 10)), "M1", 30, "2024-03-15 14:40:00",
         "14:40:00 A04:足疗 已计时30分钟！服务生:T01 T01   "},
        {QDateTime(QDate(2024, 3, 15), QTime(23, 50)), "R02", 30, "2024-03-16 00:20:00",
         "00:20:00 A04:R02包间 已计时30分钟！服务生:T01 T01 商务包 R02 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        execute("delete from [技师提醒]");
        clock.set(c.now);
        chooseTechnician("T01", false, c.minutes);
        add(c.code);
        if (c.minutes == 0) {
            EXPECT_EQ(count("技师提醒"), 0);
            continue;
        }
        EXPECT_EQ(scalar("select [详细时间] from [技师提醒]").toString(), c.due);
        const QString code = c.code;
        const QString item = code == "M1" ? "足疗" : "R02包间";
        // Room name and number are empty for M1, which leaves the run of spaces in the expected
        // text. The line number and the flag 0 are added here because the number is known only
        // after booking.
        EXPECT_EQ(
            scalar("select [提醒时间]||' '||[提醒内容]||' '||[提醒技师]||' '||[包间名称]||' '||"
                   "[包间编号]||' '||[消费编号]||[提醒标志] from [技师提醒]")
                .toString(),
            QString::fromUtf8(c.reminder) + QString::number(lineId(item)) + "0");
    }
    EXPECT_EQ(scalar("select [计费方式] from [顾客消费] where [消费项目]='R02包间'").toString(),
              "包厢计时");
}

TEST_F(TechnicianChoiceTest, APackageThroughTheChoiceTiesTheCommissionToThePackageLine) {
    execute("update [商品类别] set [是否需要服务生提供服务]='需要' where [商品类别]='套票'");
    chooseTechnician("T01");
    add("T2", "3");
    // The parts are booked at price 0 with the ordered quantity, so only the package line counts:
    // 120 × 3 = 360.
    EXPECT_EQ(lines(), (QStringList{"精油 0 3 0", "热敷 0 3 0", "按摩套票 120 3 360"}));
    EXPECT_EQ(commissionRow().section(' ', -1), QString::number(lineId("按摩套票")));
    // The commission is based on the package's quantity and unit price, not on those of its parts.
    EXPECT_EQ(commissionRow().section(' ', 3, 5), "0.0 3.0 120.0");
    EXPECT_EQ(count("新增消费"), 1);
    expectTotalIsLineSum();
}

TEST_F(TechnicianChoiceTest, TheCommissionRowNamesTheServiceLineEvenWhenANewerLineFollows) {
    // Another writer books a line right after the service's: the largest
    // [编号] of the table is then not the service's line.
    execute(
        "create trigger another_line after insert on [顾客消费] when new.[消费项目]='足疗' begin "
        "insert into [顾客消费] ([帐单号],[手牌号],[消费项目]) values('KD09','B01','别处'); end");
    chooseTechnician("T01", false, 30);
    add("M1");
    const qint64 service = lineId("足疗");
    // Guards the test itself: if the trigger had not added its line, the two checks below would
    // pass even for a number read as the table's maximum.
    EXPECT_LT(service, scalar("select max([编号]) from [顾客消费]").toLongLong());
    EXPECT_EQ(scalar("select [标记编号] from [员工提成]").toLongLong(), service);
    EXPECT_EQ(scalar("select [消费编号] from [技师提醒]").toLongLong(), service);
}

TEST_F(TechnicianChoiceTest, AFailureOnTheCommissionRowLeavesNothingBehind) {
    // Marking as busy is switched on so that the technician's unchanged state below means
    // something.
    settings(true, false);
    execute(
        "create trigger fail_commission before insert on [员工提成] begin "
        "select raise(abort, 'forced'); end");
    chooseTechnician("T01", false, 30);
    EXPECT_THROW(add("M1"), DatabaseError);
    EXPECT_EQ(count("顾客消费"), 0);
    EXPECT_EQ(count("技师提醒"), 0);
    EXPECT_EQ(count("新增消费"), 0);
    EXPECT_EQ(technicianState("T01"), "闲|");
    EXPECT_DOUBLE_EQ(total(), 0);
}

TEST_F(TechnicianChoiceTest, TheListShowsTheShiftSearchesAndIgnoresAnEmptyConfirm) {
    test_rows::AddTechnician(db(), {.number = "T03",
                                    .name = "王五",
                                    .type = "高级",
                                    .state = "停工",
                                    .from = "08:00:00",
                                    .to = "18:00:00"});
    // The fixture's 10:30 lies outside 22:00 to 06:00, so T04 is not listed. As text comparison
    // knows no midnight, 23:00 would not fit either, being greater than "06:00:00". T03 is listed
    // although stopped, because the list goes by shift and not by state.
    test_rows::AddTechnician(db(), {.number = "T04",
                                    .name = "夜班",
                                    .type = "高级",
                                    .state = "闲",
                                    .from = "22:00:00",
                                    .to = "06:00:00"});  // compared as text
    technicians->PrepareForItem("足疗");
    auto* grid = control<QTableView>(technicians.get(), "DBGrid1");
    EXPECT_EQ(GridColumnTexts(grid, 0), (QStringList{"T01", "T02", "T03"}));
    EXPECT_EQ(grid->columnWidth(4), 100);
    EXPECT_EQ(control<QLabel>(technicians.get(), "Label5")->text(), "足疗");
    auto* search = control<QLineEdit>(technicians.get(), "Edit1");
    search->setText("李");
    EXPECT_EQ(GridColumnTexts(grid, 0), QStringList{"T02"});
    // These characters have a meaning in quoted text or patterns. They must be matched literally,
    // which finds nobody, and must not break the filter.
    search->setText("'*%");
    EXPECT_EQ(grid->model()->rowCount(), 0);
    // With no row left, neither the button nor a double-click on an invalid index may confirm a
    // choice.
    technicians->BitBtn1Click();
    technicians->DBGrid1DblClick(QModelIndex());
    EXPECT_EQ(technicians->Confirmed, 0);
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(count("员工提成"), 0);
    technicians->reject();  // Escape
    // Leaving by Escape must close the dataset as well, since it is shared through vexmorDMForm.
    EXPECT_FALSE(vexmorDMForm->ADOQ_xzfws.isOpen());
}

class TechnicianChangeTest : public TechnicianChoiceTest {
  protected:
    void SetUp() override {
        TechnicianChoiceTest::SetUp();
        // T01 must end up busy from the booking, or the change tests could not see the old
        // technician being freed.
        settings(true, false);
        // A party that left still names R02 in an older line (the room was
        // opened again elsewhere, so the booking here did not see it).
        test_rows::AddBareLine(db(),
                               {.bill = "KD00", .wristband = "A09", .item = "另一项", .price = 50});
        execute("update [商品类别] set [是否需要服务生提供服务]='需要' where [商品类别]='商务包'");
        chooseTechnician("T01");
        add("R02");
        execute("update [顾客消费] set [消费项目]='R02包间' where [手牌号]='A09'");
    }
    void change(const QString& to) {
        // Checks what the change hands to the window before confirming. All of it must come from
        // A04's line on KD01, although A09's older line has the same item name.
        modals.on<TxzjsForm>([=, this](TxzjsForm* w) {
            EXPECT_TRUE(w->ChangeMode);
            EXPECT_EQ(w->WristbandNumber, "A04");
            EXPECT_EQ(w->BillNumber, "KD01");
            EXPECT_DOUBLE_EQ(w->UnitPrice, 100);
            EXPECT_EQ(w->ItemCategory, "商务包");
            EXPECT_EQ(w->ItemCode, "R02");
            EXPECT_EQ(control<QLabel>(w, "Label5")->text(), "R02包间");
            confirmIn(w, to, true, 0);
        });
        OpenTechnicianChange(technicians.get(), "R02");
    }
};

TEST_F(TechnicianChangeTest, AChangeMovesTheRowToTheNewTechnicianAndFreesTheOld) {
    change("T02");
    EXPECT_EQ(technicianState("T01"), "闲|");
    EXPECT_EQ(technicianState("T02"), "忙|正在为A04:做R02包间服务");
    EXPECT_EQ(count("员工提成"), 1);
    // The row now names T02 and the kind 点单 but still points to the same service line. Rate,
    // quantity and price are what a new booking would have got.
    EXPECT_EQ(commissionRow(), QStringLiteral("T02 李四 R02包间 0.0 1.0 100.0 1.0 点单 1 A04 KD01 "
                                              "2024-03-15 10:30:00 %1")
                                   .arg(lineId("R02包间")));
    EXPECT_EQ(count("顾客消费"), 3);  // A09's, the room's and the minimum charge  // no line is
                                      // written; the line keeps its name
    EXPECT_EQ(scalar("select [服务生] from [顾客消费] where [帐单号]='KD01' and "
                     "[消费项目]='R02包间'")
                  .toString(),
              "张三");
}

TEST_F(TechnicianChangeTest, WithoutAnOldRowTheChangeWritesOneAndTheSameTechnicianIsMarkedAgain) {
    execute("delete from [员工提成]");
    // Continuous service is needed because T01 is still busy with A04 from the booking and would
    // otherwise be refused.
    settings(true, true);
    change("T01");
    EXPECT_EQ(technicianState("T01"), "忙|正在为A04:做R02包间服务");
    EXPECT_EQ(count("员工提成"), 1);
    EXPECT_EQ(commissionRow().section(' ', -1), QString::number(lineId("R02包间")));

    // This time a commission row exists, so it has to be replaced; a second row would count the
    // service twice.
    change("T01");  // frees, then marks again
    EXPECT_EQ(technicianState("T01"), "忙|正在为A04:做R02包间服务");
    EXPECT_EQ(count("员工提成"), 1);
}

}  // namespace
