/*
 * Seeds the database the front desk tests share and offers short readers for what the windows
 * write back. SetUp lets the base class prepare the database, then logs in the operator and
 * inserts types, billing, units and one reservation. A derived SetUp has to call this one before
 * it changes any of those rows. The clock and the recorders are members, so they already exist
 * when SetUp runs.
 */
#pragma once
#include <QWidget>

#include "core/current_operator.h"
#include "platform/data/query.h"
#include "platform/report/report_preview.h"
#include "support/database_fixture.h"
#include "support/recording_board.h"
#include "support/table_rows.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

// A club with two wristband types and a handful of wristbands:
//   男宾(男): minimum charge 50, billed by "大厅计时" (60 minutes 30);
//   女宾(女): neither;
//   A01 A02 A03 B01 free, A04 occupied, A05 disabled, A06 reserved by 王先生.
// The ticket "001" costs 20 (the row of a new database). The clock stands at
// 2024-03-15 10:30:00 and "前台甲" is logged in; prompts, modal windows and
// previews are recorded.
class FrontdeskFixture : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        SetCurrentOperatorName(QStringLiteral("前台甲"));
        // The third row is a room type kept in the same table, told apart by 区域类 in place of 手牌类.
        // The empty 计费方式 and zero minimum of 女宾 mean that checking in such a wristband adds only
        // the ticket line.
        execute(
            "insert into [房间类型] ([项目名称],[项目类型],[项目性质],[计费方式],[容纳人数],"
            "[最低消费],[全天房价],[超员费],[免门票]) values "
            "('男宾','手牌类','男','大厅计时',0,50,0,0,0),('女宾','手牌类','女','',0,0,0,0,0),"
            "('豪华包','区域类','包间','',4,200,0,0,1)");
        // The name must equal the 计费方式 text of 男宾 above, since that text is what ties the type to
        // its rate.
        test_rows::AddHourlyBilling(
            db(), {.name = QStringLiteral("大厅计时"), .unitMinutes = 60, .unitPrice = 30});
        test_rows::AddUnit(
            db(),
            {.number = "A01", .type = "男宾", .nature = "男", .state = "可供", .kind = "手牌类"});
        test_rows::AddUnit(
            db(),
            {.number = "A02", .type = "男宾", .nature = "男", .state = "可供", .kind = "手牌类"});
        test_rows::AddUnit(
            db(),
            {.number = "A03", .type = "男宾", .nature = "男", .state = "可供", .kind = "手牌类"});
        test_rows::AddUnit(
            db(),
            {.number = "B01", .type = "女宾", .nature = "女", .state = "可供", .kind = "手牌类"});
        test_rows::AddUnit(
            db(),
            {.number = "A04", .type = "男宾", .nature = "男", .state = "占用", .kind = "手牌类"});
        test_rows::AddUnit(
            db(),
            {.number = "A05", .type = "男宾", .nature = "男", .state = "停用", .kind = "手牌类"});
        test_rows::AddUnit(
            db(),
            {.number = "A06", .type = "男宾", .nature = "男", .state = "预订", .kind = "手牌类"});
        // A free unit that is not a wristband: the registration tests expect it to stay out of the
        // free tree although its state is 可供.
        test_rows::AddUnit(db(), {.number = "R01",
                                  .type = "豪华包",
                                  .nature = "包间",
                                  .state = "可供",
                                  .kind = "区域类"});
        // The state 预订 of A06 and this row are written separately and must be kept in step. The
        // arrival lies an hour and a half after the fixed clock.
        addReservation("A06", "预订中", "王先生", "2024-03-15 12:00:00");
    }

    // A reservation as the entry window writes one, with "无" where the guest
    // gave nothing.
    qint64 addReservation(const QString& unit, const QString& state, const QString& guest,
                          const QString& arrival, const QString& phone = QStringLiteral("139")) {
        // One time fills arrival, leaving, holding and booking alike, so a test can expect the
        // same text in all four columns. The room type stays 男宾(男) whatever unit is passed, and
        // the unit's own state is not touched here.
        return test_rows::AddReservation(db(), {.room = unit,
                                                .state = state,
                                                .roomType = "男宾(男)",
                                                .member = "无",
                                                .guest = guest,
                                                .phone = phone,
                                                .company = "无",
                                                .number = "无",
                                                .arrival = arrival,
                                                .leaving = arrival,
                                                .heldUntil = arrival,
                                                .booked = arrival,
                                                .note = "无"});
    }
    QString stateOf(const QString& unit) {
        return scalar(QStringLiteral("select [状态] from [手牌房间] where [编号]='%1'").arg(unit))
            .toString();
    }
    // The brackets are added here, so the table name is passed bare, as in count("顾客开单").
    int count(const QString& table) {
        return scalar(QStringLiteral("select count(*) from [%1]").arg(table)).toInt();
    }

    // Bill numbers contain the day, so expected values such as KD202403150001 hold only while the
    // clock stands at this date.
    FixedClock clock{QDateTime(QDate(2024, 3, 15), QTime(10, 30, 0))};
    RecordingPrompts prompts;
    ScriptedModals modals;
    PreviewRecorder previews;
};
