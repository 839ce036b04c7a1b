// The technician management window "技师管理" with its state list, the rota
// dialog "技师排班", the printed list and the console's opener.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "core/current_operator.h"
#include "core/sentinels.h"
#include "platform/report/report_preview.h"
#include "platform/ui/time_mask_edit.h"
#include "settings/administration_openers.h"
#include "settings/technician_management_window.h"
#include "support/window_fixture.h"

namespace {

// Every test starts from the same seeded shifts, technicians and rota rows, with the window
// already opened once through its opener. Tests then press the window's handlers directly and
// compare three views of the result: the grid, the state list and the stored rows.
class TechnicianManagementTest : public WindowFixture<TjsglForm> {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The values go in by position, without column names, so they must follow the column order
        // of the table.
        execute(
            "insert into [班次] values ('早班','08:00:00','16:00:00',0),"
            "('晚班','16:00:00','23:59:59',0)");
        // The rows are chosen to differ: J1 is busy with a service, J2 is stopped, J3 and J4 are
        // idle, and J4 has no shift. Three of the names contain 丽 and 王强 does not, which the name
        // filter test depends on.
        execute(
            "insert into [技师] ([编号],[姓名],[性别],[技师类型],[当前状态],[服务班次],"
            "[起始时间],[终止时间],[当前服务对象]) values "
            "('J1','张小丽','女','高级','忙','早班','08:00:00','16:00:00','正在为A1:做按摩服务'),"
            "('J2','李丽','女','普通','停工','晚班','16:00:00','23:59:59',''),"
            "('J3','王强','男','高级','闲','早班','08:00:00','16:00:00',''),"
            "('J4','赵丽华','女','普通','闲','','00:00:00','23:59:59','')");
        // Each rota row starts with an empty shift and an old date, so a later test can tell which
        // rows got a new shift and which only a new date.
        for (const char* number : {"J1", "J2", "J3", "J4"}) {
            Query r(db(), "insert into [技师排班] values (:d,:bh,'','00:00:00','23:59:59')");
            r.bindDate("d", QDate(2024, 3, 1));
            r.bindText("bh", number);
            r.exec();
        }
        // The handler returns at once, so the opener comes back and the test can go on driving the
        // same window. It is registered for every showing because one test opens the window again.
        modals.always("TjsglForm", [](QWidget*) {});
        OpenTechnicianManagement(window.get());
    }

    QStringList listed() { return GridColumnTexts(control<QTableView>("DBGrid1")); }
    void pick(const QString& number) { PickGridRow(control<QTableView>("DBGrid1"), 0, number); }
    // The state view as "caption:icon" per item.
    QStringList icons() {
        // An item reads like "J1(张小丽):1". The seeded states give icon 0 for 闲, 1 for 忙 and 2 for
        // 停工.
        auto* view = control<QListWidget>("ListView1");
        QStringList items;
        for (int i = 0; i < view->count(); ++i) {
            items << view->item(i)->text() + ":" +
                         QString::number(view->item(i)->data(TjsglForm::kStateIconRole).toInt());
        }
        return items;
    }
    // Reads the table rather than the window, so it proves that a change was stored. An idle
    // technician without a service gives "闲/", with nothing after the slash.
    QString state(const QString& number) {
        Query q(db(), "select [当前状态]||'/'||[当前服务对象] from [技师] where [编号]=:bh");
        q.bindText("bh", number);
        q.open();
        return q.field(0).asString();
    }

    FixedClock clock;
};

TEST_F(TechnicianManagementTest, TheOpenerListsEveryTechnicianWithTheIconOfTheirState) {
    EXPECT_EQ(modals.shown(), QStringList{"TjsglForm"});
    auto* shifts = control<QComboBox>("ComboBox1");
    // Two seeded shifts plus the leading entry for all shifts make three, so a shift's index here
    // is one higher than its position in the table.
    ASSERT_EQ(shifts->count(), 3);
    EXPECT_EQ(shifts->itemText(0), QStringLiteral("所有班次"));
    EXPECT_EQ(shifts->itemText(2), QStringLiteral("晚班"));
    EXPECT_EQ(listed(), (QStringList{"J1", "J2", "J3", "J4"}));
    EXPECT_EQ(control<QTableView>("DBGrid1")->model()->columnCount(), 12);
    EXPECT_EQ(control<QTableView>("DBGrid1")->columnWidth(8), 180);
    EXPECT_EQ(icons(), (QStringList{QStringLiteral("J1(张小丽):1"), QStringLiteral("J2(李丽):2"),
                                    QStringLiteral("J3(王强):0"), QStringLiteral("J4(赵丽华):0")}));
    EXPECT_EQ(control<QTabWidget>("PageControl1")->currentIndex(), 0);
}

TEST_F(TechnicianManagementTest, TheOpenerIsRefusedWithoutTheRight) {
    execute("insert into [操作人员] values ('前台','x')");
    execute("insert into [工作人员操作权限] values ('前台','前台管理','技师管理',0)");
    SetCurrentOperatorName(QStringLiteral("前台"));
    OpenTechnicianManagement(window.get());
    EXPECT_EQ(prompts.last().text, QStringLiteral("对不起，您无权进行技师管理！"));
    EXPECT_EQ(prompts.last().kind, PromptKind::Error);
    // The count stays at 1 because the set-up has already shown the window once; a refused opening
    // adds nothing.
    EXPECT_EQ(modals.shown().size(), 1);
    // The right is looked up at each opening, so the same operator gets in without being set
    // again.
    execute("update [工作人员操作权限] set [操作权限]=1");
    OpenTechnicianManagement(window.get());
    EXPECT_EQ(modals.shown().size(), 2);
}

TEST_F(TechnicianManagementTest, StateButtonsAskThenSetTheStateAndTheIcon) {
    pick("J1");
    // The refusal covers one question only: the identical click further down goes through and
    // changes the state.
    prompts.answer(false);
    window->BitBtn6Click();  // "开工"
    EXPECT_EQ(prompts.last().text, QStringLiteral("确定要改变技师状态吗？"));
    EXPECT_EQ(prompts.last().caption, QStringLiteral("提示信息"));
    EXPECT_EQ(state("J1"), QStringLiteral("忙/正在为A1:做按摩服务"));

    window->BitBtn6Click();
    EXPECT_EQ(state("J1"), QStringLiteral("闲/"));
    EXPECT_EQ(icons().first(), QStringLiteral("J1(张小丽):0"));

    // The service is written behind the window's back, so the window is prepared again before J3
    // is picked. J3 is still idle at this point, with a service text that 繁忙 must keep and 停工 must
    // clear.
    execute("update [技师] set [当前服务对象]='正在为A2:做足疗服务' where [编号]='J3'");
    window->PrepareForOpening();
    pick("J3");
    window->BitBtn8Click();  // "繁忙" keeps the service
    EXPECT_EQ(state("J3"), QStringLiteral("忙/正在为A2:做足疗服务"));
    window->BitBtn5Click();  // "停工"
    EXPECT_EQ(state("J3"), QStringLiteral("停工/"));
    pick("J2");
    window->BitBtn7Click();  // "空闲"
    EXPECT_EQ(state("J2"), QStringLiteral("闲/"));
    EXPECT_EQ(icons(), (QStringList{QStringLiteral("J1(张小丽):0"), QStringLiteral("J2(李丽):0"),
                                    QStringLiteral("J3(王强):2"), QStringLiteral("J4(赵丽华):0")}));
}

TEST_F(TechnicianManagementTest, AFilteredStateViewKeepsItsMembersWhenAStateChanges) {
    window->BitBtn9Click();  // "闲状态"
    EXPECT_EQ(icons(), (QStringList{QStringLiteral("J3(王强):0"), QStringLiteral("J4(赵丽华):0")}));
    // J3 stops being idle and J1 becomes idle, yet the view still holds J3 and J4. A state change
    // only refreshes the icons of the items present; membership is worked out anew when a filter
    // button is pressed.
    pick("J3");
    window->BitBtn5Click();
    pick("J1");
    window->BitBtn7Click();
    EXPECT_EQ(icons(), (QStringList{QStringLiteral("J3(王强):2"), QStringLiteral("J4(赵丽华):0")}));
    window->N3Click();  // "繁忙服务生"
    // J1 was the only busy technician and has just been set idle, so nobody is left.
    EXPECT_TRUE(icons().isEmpty());
    window->N4Click();
    EXPECT_EQ(icons(), (QStringList{QStringLiteral("J2(李丽):2"), QStringLiteral("J3(王强):2")}));
    window->BitBtn13Click();
    EXPECT_EQ(icons().size(), 4);
}

TEST_F(TechnicianManagementTest, TheListFiltersByShiftAndNameAndPrintsWhatItShows) {
    control<QComboBox>("ComboBox1")->setCurrentIndex(1);  // 早班
    window->BitBtn1Click();
    EXPECT_EQ(listed(), (QStringList{"J1", "J3"}));
    // The spaces around the name must be ignored. Shift and name apply together: 早班 gives J1 and
    // J3, and 丽 leaves J1.
    control<QLineEdit>("Edit1")->setText(QStringLiteral(" 丽 "));
    window->BitBtn1Click();
    EXPECT_EQ(listed(), QStringList{"J1"});
    control<QComboBox>("ComboBox1")->setCurrentIndex(0);
    window->BitBtn1Click();
    EXPECT_EQ(listed(), (QStringList{"J1", "J2", "J4"}));

    // The recorder has to exist before the print click in order to catch the preview.
    PreviewRecorder previews;
    window->BitBtn3Click();
    ASSERT_EQ(previews.count(), 1);
    const RenderedReport& report = previews.last();
    EXPECT_TRUE(report.hasText(QStringLiteral("服务生信息")));
    EXPECT_TRUE(report.hasText(QStringLiteral("服务等级")));
    EXPECT_TRUE(report.hasText(QStringLiteral("李丽")));
    EXPECT_FALSE(report.hasText(QStringLiteral("王强")));
    // The printout follows the filter: J1, J2 and J4 match 丽, hence three records and no 王强.
    EXPECT_TRUE(report.hasText(QStringLiteral("记录数：3")));

    window->BitBtn2Click();  // "刷新"
    EXPECT_EQ(control<QLineEdit>("Edit1")->text(), "");
    EXPECT_EQ(listed().size(), 4);
}

TEST_F(TechnicianManagementTest, ARotaAssignmentDatesEveryRotaRowToday) {
    pick("J4");
    // The handler must be registered before the button click, since the dialog is shown and
    // answered inside that click.
    modals.on("TjspbForm", [](QWidget* d) {
        auto* shifts = control<QComboBox>(d, "ComboBox1");
        EXPECT_EQ(shifts->currentIndex(), -1);  // J4 has no shift
        EXPECT_EQ(control<TimeMaskEdit>(d, "MaskEdit1")->text(), QStringLiteral("00:00:00"));
        shifts->setCurrentIndex(1);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is sent by
        // hand to make the dialog fill in the shift's times. Index 1 is 晚班 here, as this list has
        // no entry for all shifts.
        emit shifts->activated(1);
        EXPECT_EQ(control<TimeMaskEdit>(d, "MaskEdit1")->text(), QStringLiteral("16:00:00"));
        EXPECT_EQ(control<TimeMaskEdit>(d, "MaskEdit2")->text(), QStringLiteral("23:59:59"));
        // Changed after the shift has filled it in, so the stored 22:30:00 shows that the edited
        // time wins over the shift's own 23:59:59.
        control<TimeMaskEdit>(d, "MaskEdit2")->setTimeText("22:30:00");
        control<QPushButton>(d, "BitBtn1")->click();
    });
    window->BitBtn4Click();
    EXPECT_EQ(scalar("select [服务班次]||' '||[起始时间]||' '||[终止时间] from [技师] where "
                     "[编号]='J4'")
                  .toString(),
              QStringLiteral("晚班 16:00:00 22:30:00"));
    EXPECT_EQ(scalar("select [服务班次]||' '||[终止时间] from [技师排班] where [技师编号]='J4'")
                  .toString(),
              QStringLiteral("晚班 22:30:00"));
    // Only J4 was assigned, but all four rota rows take the current date, while the other three
    // keep their empty shift.
    EXPECT_EQ(
        scalar("select count(*) from [技师排班] where [排班时间]='2024-03-15 00:00:00'").toInt(),
        4);
    EXPECT_EQ(scalar("select count(*) from [技师排班] where [服务班次]=''").toInt(), 3);

    // Cancelling changes nothing.
    pick("J1");
    modals.on("TjspbForm", [](QWidget* d) {
        // The shift comes from the technician's record, as J1's rota row has none. That row still
        // being empty afterwards shows that cancelling did not store the preselected shift.
        EXPECT_EQ(control<QComboBox>(d, "ComboBox1")->currentText(), QStringLiteral("早班"));
        control<QPushButton>(d, "BitBtn2")->click();
    });
    window->BitBtn4Click();
    EXPECT_EQ(scalar("select [服务班次] from [技师排班] where [技师编号]='J1'").toString(), "");
}

TEST_F(TechnicianManagementTest, ClosingSwitchesTheFilterOffAndClosesTheList) {
    // A filter is applied first, so that finding it empty after closing is the result of closing.
    control<QLineEdit>("Edit1")->setText(QStringLiteral("王"));
    window->BitBtn1Click();
    window->reject();
    EXPECT_FALSE(dm().ADODS_jsgl.isOpen());
    EXPECT_TRUE(dm().ADODS_jsgl.filter().isEmpty());
    EXPECT_EQ(control<QTableView>("DBGrid1")->model()->rowCount(), 0);
}

}  // namespace
