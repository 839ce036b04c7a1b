// The page "技师设置": the technician-state switches, shifts ("服务班次"),
// technician types ("技师类型设置") and technicians ("技师设置").
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/ui/time_mask_edit.h"
#include "support/table_rows.h"
#include "units_pages_fixture.h"

namespace {

// Drives the technician page through its controls and button handlers, then checks the tables, the
// grids and the recorded prompts. The set-up stores two types and three technicians before it
// prepares the page, and the tests build on those rows. A dialog's script is registered with
// `modals.on` first and the handler that opens the dialog is called after it, so the helpers keep
// that order. Rows written straight to the tables reach the page through another `Prepare`. The
// helpers check nothing themselves: a refused input shows only in the prompts and in row counts.
class TechnicianSettingsTest : public units_test::PagesTest {
  protected:
    // The base set-up runs first because it installs the pages and sets `technicians`.
    void SetUp() override {
        PagesTest::SetUp();
        execute(
            QStringLiteral("insert into [技师类型] values ('01','高级技师'),('02','普通技师')"));
        // J1 is the one technician with a customer: the state "忙" and the serving text both have
        // to be gone once states are switched off. J1 and J3 share the type "高级技师" and J2 has the
        // other, which gives the counts 2 and 1 in the type tests.
        test_rows::AddTechnician(db(), {.number = "J1",
                                        .name = "甲",
                                        .type = "高级技师",
                                        .state = "忙",
                                        .serving = "正在为A1:做按摩服务"});
        test_rows::AddTechnician(
            db(), {.number = "J2", .name = "乙", .type = "普通技师", .state = "停工"});
        test_rows::AddTechnician(db(),
                                 {.number = "J3", .name = "丙", .type = "高级技师", .state = "闲"});
        // Comes after the inserts, so that the grids and the type filter start with the seeded
        // rows.
        technicians->Prepare();
    }

    // Enters a shift as an operator would. The script takes its arguments by value, so it does not
    // depend on the caller's strings.
    void addShift(const QString& name, const QString& start, const QString& end, bool fixed) {
        modals.on("TfwbcForm", [=](QWidget* d) {
            control<QLineEdit>(d, "Edit1")->setText(name);
            control<TimeMaskEdit>(d, "MaskEdit1")->setTimeText(start);
            control<TimeMaskEdit>(d, "MaskEdit2")->setTimeText(end);
            control<QCheckBox>(d, "CheckBox1")->setChecked(fixed);
            control<QPushButton>(d, "BitBtn1")->click();
        });
        technicians->BitBtn19Click();
    }
    // Fills every field the tests need except `Edit3`, the contact field, which the edit test
    // fills later. `type` has to be an existing type name: `findText` gives -1 for another one and
    // the box would then have no choice.
    void addTechnician(const QString& number, const QString& name, const QString& type) {
        modals.on("TjsszForm", [=](QWidget* d) {
            control<QLineEdit>(d, "Edit1")->setText(number);
            control<QLineEdit>(d, "Edit2")->setText(name);
            auto* types = control<QComboBox>(d, "ComboBox2");
            types->setCurrentIndex(types->findText(type));
            // Entry 1 is stored as "女", which the tests read back from the table and from the edit
            // dialog.
            control<QComboBox>(d, "ComboBox1")->setCurrentIndex(1);
            control<QPlainTextEdit>(d, "Memo1")->setPlainText(QStringLiteral("擅长足疗"));
            control<QPushButton>(d, "BitBtn1")->click();
        });
        technicians->BitBtn25Click();
    }
};

// With state tracking on, a save leaves the technicians alone; with it off, the save puts all of
// them back to "闲" and clears whom they serve.
TEST_F(TechnicianSettingsTest, SwitchingStatesOffFreesEveryTechnician) {
    // Stores a mix in which repeated service is on while tracking is off. The page has to show the
    // dependent box unticked and disabled in spite of the stored 1.
    execute(QStringLiteral("update [技师状态] set [启用状态]=0,[连续服务]=1"));
    technicians->Prepare();
    auto* tracked = control<QCheckBox>("CheckBox1");
    auto* repeat = control<QCheckBox>("CheckBox16");
    EXPECT_FALSE(repeat->isChecked());
    EXPECT_FALSE(repeat->isEnabled());

    // Uses `click()` and not `setChecked()`, since the page's reaction to the operator's click is
    // what enables the dependent box.
    tracked->click();
    EXPECT_TRUE(repeat->isEnabled());
    repeat->setChecked(true);
    control<QCheckBox>("CheckBox2")->setChecked(true);
    technicians->BitBtn18Click();
    EXPECT_EQ(prompts.last().text, QStringLiteral("设置保存成功！"));
    EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
    // One row has to hold all three switches, so a save that missed one of them gives 0 here.
    EXPECT_EQ(count(QStringLiteral("select count(*) from [技师状态] where [启用状态]=1 and "
                                   "[自动排班]=1 and [连续服务]=1")),
              1);
    // Saved with states tracked: nobody changes.
    EXPECT_EQ(text(QStringLiteral("select [当前状态] from [技师] where [编号]='J1'")),
              QStringLiteral("忙"));

    // Unticking clears and locks the dependent box at once, before anything is saved.
    tracked->click();
    EXPECT_FALSE(repeat->isChecked());
    EXPECT_FALSE(repeat->isEnabled());
    technicians->BitBtn18Click();
    // J1 was "忙" and J2 "停工", so 3 means that a stopped technician is freed as well as a busy one,
    // and that J1's serving text is now empty.
    EXPECT_EQ(count(QStringLiteral("select count(*) from [技师] where [当前状态]='闲' and "
                                   "[当前服务对象]=''")),
              3);
    // Reads the stored switch itself, not a number of rows: the 1 saved before has been
    // overwritten with 0.
    EXPECT_EQ(count(QStringLiteral("select [连续服务] from [技师状态]")), 0);
}

// A shift is known by its name, which is trimmed, has to be unique and is locked in the edit
// dialog.
TEST_F(TechnicianSettingsTest, ShiftsAreAddedChangedAndDeletedByName) {
    // The blanks around the name have to go, as the query below looks for the bare name. The end
    // lies before the start, so this also shows that a shift over midnight is accepted.
    addShift(QStringLiteral(" 夜班 "), "22:00:00", "06:00:00", false);
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(text(QStringLiteral("select [上班时间]||'-'||[下班时间] from [班次] where "
                                  "[班次]='夜班'")),
              QStringLiteral("22:00:00-06:00:00"));
    EXPECT_EQ(column("DBGrid5", 0), QStringList{QStringLiteral("夜班")});

    // Clashes with the first shift only because that one was stored without its blanks. The times
    // differ, so the name alone decides.
    addShift(QStringLiteral("夜班"), "00:00:00", "23:59:59", false);
    EXPECT_EQ(prompts.last().text, QStringLiteral("该班次名称已存在！"));
    // Two blanks count as an empty name, because trimming comes before the check.
    addShift(QStringLiteral("  "), "00:00:00", "23:59:59", false);
    EXPECT_EQ(prompts.last().text, QStringLiteral("班次名称不能为空！"));
    EXPECT_EQ(prompts.last().kind, PromptKind::Error);
    EXPECT_EQ(count(QStringLiteral("select count(*) from [班次]")), 1);

    // No row is picked beforehand: the table holds one shift and the dialog opens on it, as the
    // start time 22:00:00 shows.
    modals.on("TfwbcForm", [](QWidget* d) {
        EXPECT_FALSE(control<QLineEdit>(d, "Edit1")->isEnabled());
        EXPECT_EQ(control<TimeMaskEdit>(d, "MaskEdit1")->text(), QStringLiteral("22:00:00"));
        control<TimeMaskEdit>(d, "MaskEdit2")->setTimeText("07:30:00");
        control<QCheckBox>(d, "CheckBox1")->setChecked(true);
        control<QPushButton>(d, "BitBtn1")->click();
    });
    technicians->BitBtn20Click();
    // The new end and the ticked box are looked for in the same row, so both changes have to have
    // been saved.
    EXPECT_EQ(count(QStringLiteral("select count(*) from [班次] where [下班时间]='07:30:00' and "
                                   "[不自动轮班]=1")),
              1);

    // Gives all three technicians the shift, so that the delete below can be seen to leave their
    // rows as they are.
    execute(QStringLiteral("update [技师] set [服务班次]='夜班'"));
    prompts.clear();
    // Declines one question only. The first press therefore leaves the shift in place, and the
    // second press, with no answer queued, goes through.
    prompts.answer(false);
    technicians->BitBtn21Click();
    EXPECT_EQ(prompts.last().text, QStringLiteral("确定删除该班次信息吗？"));
    EXPECT_EQ(prompts.last().caption, QStringLiteral("删除"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from [班次]")), 1);
    technicians->BitBtn21Click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from [班次]")), 0);
    // The technicians keep the name of a shift that no longer exists; the delete touches the shift
    // table alone.
    EXPECT_EQ(count(QStringLiteral("select count(*) from [技师] where [服务班次]='夜班'")), 3);
    EXPECT_TRUE(column("DBGrid5", 0).isEmpty());
}

// The code identifies a type. Technicians hold the type's name as text, so renaming or deleting a
// type does not reach them.
TEST_F(TechnicianSettingsTest, TypesAreKeyedByCodeAndARenameStaysWithTheType) {
    // Each row breaks one rule and is otherwise valid, so the expected message can have one cause
    // only. The third uses a new name with the taken code "01".
    const struct {
        QString code, name, refusal;
    } refused[] = {
        {"", QStringLiteral("钻石技师"), QStringLiteral("类型编号不能为空！")},
        {"03", " ", QStringLiteral("技师类型不能为空！")},
        {"01", QStringLiteral("钻石技师"), QStringLiteral("重复的类型编号！")},
    };
    // Capturing `r` by reference is enough, since the dialog opens and closes within
    // `BitBtn22Click`, while `r` is still alive.
    for (const auto& r : refused) {
        modals.on("TfwsdjForm", [&](QWidget* d) {
            control<QLineEdit>(d, "Edit1")->setText(r.code);
            control<QLineEdit>(d, "Edit2")->setText(r.name);
            control<QPushButton>(d, "BitBtn1")->click();
        });
        technicians->BitBtn22Click();
        EXPECT_EQ(prompts.last().text, r.refusal);
    }
    // Still the two seeded types: none of the three refused inputs was stored.
    EXPECT_EQ(count(QStringLiteral("select count(*) from [技师类型]")), 2);

    // Two types may share a name.
    modals.on("TfwsdjForm", [](QWidget* d) {
        control<QLineEdit>(d, "Edit1")->setText("03");
        control<QLineEdit>(d, "Edit2")->setText(QStringLiteral("高级技师"));
        control<QPushButton>(d, "BitBtn1")->click();
    });
    technicians->BitBtn22Click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from [技师类型]")), 3);

    // Picks by code, because "01" and "03" both carry the name "高级技师" at this point.
    pick("DBGrid6", 0, "01");
    modals.on("TfwsdjForm", [](QWidget* d) {
        EXPECT_FALSE(control<QLineEdit>(d, "Edit1")->isEnabled());
        control<QLineEdit>(d, "Edit2")->setText(QStringLiteral("金牌技师"));
        control<QPushButton>(d, "BitBtn1")->click();
    });
    technicians->BitBtn23Click();
    EXPECT_EQ(text(QStringLiteral("select [技师类型] from [技师类型] where [类型编号]='01'")),
              QStringLiteral("金牌技师"));
    // J1 and J3 keep the old name although type "01" is now called "金牌技师".
    EXPECT_EQ(count(QStringLiteral("select count(*) from [技师] where [技师类型]='高级技师'")), 2);

    pick("DBGrid6", 0, "02");
    technicians->BitBtn24Click();
    EXPECT_EQ(prompts.last().text, QStringLiteral("确定删除该类型信息吗？"));
    EXPECT_EQ(prompts.last().caption, QStringLiteral("删除"));
    EXPECT_EQ(column("DBGrid6", 0), (QStringList{"01", "03"}));
    // J2 still carries the name of the deleted type.
    EXPECT_EQ(count(QStringLiteral("select count(*) from [技师] where [技师类型]='普通技师'")), 1);
}

// An added technician gets values the dialog does not ask for, and one rota row comes with it.
TEST_F(TechnicianSettingsTest, ANewTechnicianIsFreeOnDutyAllDayWithARotaRowOfToday) {
    // The number is stored without its blanks, which is why the queries below find 'J9'.
    addTechnician(QStringLiteral(" J9 "), QStringLiteral("丁"), QStringLiteral("普通技师"));
    EXPECT_TRUE(prompts.empty());
    Query row(db(), QStringLiteral("select * from [技师] where [编号]='J9'"));
    row.open();
    // Stops the test here if the row is missing, since the field checks after it need a current
    // row.
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.field("姓名").asString(), QStringLiteral("丁"));
    EXPECT_EQ(row.field("性别").asString(), QStringLiteral("女"));
    EXPECT_EQ(row.field("技师类型").asString(), QStringLiteral("普通技师"));
    EXPECT_EQ(row.field("描述").asString(), QStringLiteral("擅长足疗"));
    EXPECT_EQ(row.field("当前状态").asString(), QStringLiteral("闲"));
    // No shift is assigned, and the working time then spans the whole day, 00:00:00 to 23:59:59.
    EXPECT_EQ(row.field("服务班次").asString(), "");
    EXPECT_EQ(row.field("起始时间").asString(), QStringLiteral("00:00:00"));
    EXPECT_EQ(row.field("终止时间").asString(), QStringLiteral("23:59:59"));
    Query rota(db(), QStringLiteral("select * from [技师排班] where [技师编号]='J9'"));
    rota.open();
    ASSERT_EQ(rota.recordCount(), 1);
    // Both sides take the date from the fixture's fixed clock, so a run around midnight gives the
    // same result.
    EXPECT_EQ(rota.field("排班时间").asDate(), clock.now().date());
    EXPECT_EQ(rota.field("服务班次").asString(), "");
    EXPECT_EQ(rota.field("终止时间").asString(), QStringLiteral("23:59:59"));

    addTechnician(QStringLiteral("J9"), QStringLiteral("戊"), QStringLiteral("普通技师"));
    EXPECT_EQ(prompts.last().text, QStringLiteral("该技师编号已存在！"));
    addTechnician(QStringLiteral(" "), QStringLiteral("戊"), QStringLiteral("普通技师"));
    EXPECT_EQ(prompts.last().text, QStringLiteral("技师编号不能为空！"));
    // Three seeded technicians and the first J9 make 4; the duplicate and the blank number added
    // nothing.
    EXPECT_EQ(count(QStringLiteral("select count(*) from [技师]")), 4);
}

// An edit writes the fields of the dialog and leaves state and shift as they are. A delete removes
// the rota row but keeps commission records.
TEST_F(TechnicianSettingsTest, AnEditKeepsNumberStateAndShiftAndADeleteTakesTheRotaRow) {
    addTechnician(QStringLiteral("J9"), QStringLiteral("丁"), QStringLiteral("普通技师"));
    // An added technician starts with "闲" and no shift. Other values are stored here so that an
    // edit which reset them would be noticed.
    execute(
        QStringLiteral("update [技师] set [当前状态]='忙',[服务班次]='早班' where [编号]='J9'"));
    // Reloads the list, as the update above went past the page.
    technicians->Prepare();
    pick("DBGrid7", 0, "J9");
    modals.on("TjsszForm", [](QWidget* d) {
        EXPECT_FALSE(control<QLineEdit>(d, "Edit1")->isEnabled());
        EXPECT_EQ(control<QComboBox>(d, "ComboBox1")->currentText(), QStringLiteral("女"));
        EXPECT_EQ(control<QComboBox>(d, "ComboBox2")->currentText(), QStringLiteral("普通技师"));
        control<QLineEdit>(d, "Edit2")->setText(QStringLiteral("丁丁"));
        control<QLineEdit>(d, "Edit3")->setText(QStringLiteral("13900000000"));
        control<QPushButton>(d, "BitBtn1")->click();
    });
    technicians->BitBtn26Click();
    // Joins four columns to check them at once: "丁丁", the contact number, "忙" and "早班". In SQL a
    // null in one of them would make the whole text null, so this also fails on a lost value.
    EXPECT_EQ(text(QStringLiteral("select [姓名]||[联系方式]||[当前状态]||[服务班次] from [技师] "
                                  "where [编号]='J9'")),
              QStringLiteral("丁丁13900000000忙早班"));

    // A commission record for J9, which has to outlive the technician.
    execute(QStringLiteral("insert into [员工提成] ([技师编号],[技师姓名]) values ('J9','丁')"));
    pick("DBGrid7", 0, "J9");
    technicians->BitBtn27Click();
    EXPECT_EQ(prompts.last().text, QStringLiteral("确定删除该技师信息吗？"));
    EXPECT_EQ(prompts.last().caption, QStringLiteral("删除"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from [技师] where [编号]='J9'")), 0);
    // Counts the whole table: the row made when J9 was added is gone and there is no other.
    EXPECT_EQ(count(QStringLiteral("select count(*) from [技师排班]")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from [技师]")), 3);
    EXPECT_EQ(count(QStringLiteral("select count(*) from [员工提成]")), 1);
}

// The chosen type filter has to stay in force when a save reloads the list.
TEST_F(TechnicianSettingsTest, TheTypeFilterStaysThroughASave) {
    auto* filter = control<QComboBox>("ComboBox4");
    EXPECT_EQ(filter->itemText(0), QStringLiteral("所有技师"));
    // The entry for all technicians and the two seeded types.
    EXPECT_EQ(filter->count(), 3);
    filter->setCurrentIndex(1);
    // `setCurrentIndex` does not emit `activated`, which Qt sends for a choice by the user, so the
    // test emits it to make the page filter.
    emit filter->activated(1);
    EXPECT_EQ(column("DBGrid7", 0), (QStringList{"J1", "J3"}));
    addTechnician(QStringLiteral("J9"), QStringLiteral("丁"), QStringLiteral("高级技师"));
    // J9 appears because its type matches, while J2 is still left out: the list was reloaded with
    // the filter on.
    EXPECT_EQ(column("DBGrid7", 0), (QStringList{"J1", "J3", "J9"}));
    filter->setCurrentIndex(0);
    emit filter->activated(0);
    EXPECT_EQ(column("DBGrid7", 0).size(), 4);
}

}  // namespace
