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
        execute(
            "insert into [房间类型] ([项目名称],[项目类型],[项目性质],[计费方式],[容纳人数],"
            "[最低消费],[全天房价],[超员费],[免门票]) values "
            "('男宾','手牌类','男','大厅计时',0,50,0,0,0),('女宾','手牌类','女','',0,0,0,0,0),"
            "('豪华包','区域类','包间','',4,200,0,0,1)");
        test_rows::AddHourlyBilling(db(), QStringLiteral("大厅计时"), 60, 30);
        addUnit("A01", "男宾", "男", "可供");
        addUnit("A02", "男宾", "男", "可供");
        addUnit("A03", "男宾", "男", "可供");
        addUnit("B01", "女宾", "女", "可供");
        addUnit("A04", "男宾", "男", "占用");
        addUnit("A05", "男宾", "男", "停用");
        addUnit("A06", "男宾", "男", "预订");
        addUnit("R01", "豪华包", "包间", "可供", "区域类");
        addReservation("A06", "预订中", "王先生", "2024-03-15 12:00:00");
    }

    void addUnit(const QString& number, const QString& name, const QString& nature,
                 const QString& state, const QString& kind = QStringLiteral("手牌类")) {
        Query q(db(), QStringLiteral("insert into [手牌房间] ([编号],[类型],[名称],[性质],[状态]) "
                                     "values(:bh,:lx,:mc,:xz,:zt)"));
        q.bindText("bh", number);
        q.bindText("lx", kind);
        q.bindText("mc", name);
        q.bindText("xz", nature);
        q.bindText("zt", state);
        q.exec();
    }
    qint64 addReservation(const QString& unit, const QString& state, const QString& guest,
                          const QString& arrival, const QString& phone = QStringLiteral("139")) {
        Query q(db(), QStringLiteral("insert into [预订包间] ([预订状态],[房间类型],[房间编号],"
                                     "[会员编号],[宾客姓名],[联系电话],[公司名称],[预订单号],"
                                     "[预抵时间],[预离时间],[保留时间],[预订时间],[备注]) values("
                                     ":zt,'男宾(男)',:fj,'无',:xm,:dh,'无','无',:ydsj,:ydsj,"
                                     ":ydsj,:ydsj,'无')"));
        q.bindText("zt", state);
        q.bindText("fj", unit);
        q.bindText("xm", guest);
        q.bindText("dh", phone);
        q.bindText("ydsj", arrival);
        q.exec();
        return db().lastInsertId();
    }
    QString stateOf(const QString& unit) {
        return scalar(QStringLiteral("select [状态] from [手牌房间] where [编号]='%1'").arg(unit))
            .toString();
    }
    int count(const QString& table) {
        return scalar(QStringLiteral("select count(*) from [%1]").arg(table)).toInt();
    }

    template <class T>
    static T* control(QWidget* window, const char* name) {
        return FindOwnControl<T>(window, QString::fromLatin1(name));
    }

    FixedClock clock{QDateTime(QDate(2024, 3, 15), QTime(10, 30, 0))};
    RecordingPrompts prompts;
    ScriptedModals modals;
    PreviewRecorder previews;
};
