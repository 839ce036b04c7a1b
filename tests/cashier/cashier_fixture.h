#pragma once
// The cashier windows over a test database with a console, the recording
// seams and a few units on the board.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <memory>

#include "cashier/cashier_windows.h"
#include "cashier/settlement_preparation.h"
#include "cashier/settlement_window.h"
#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/sentinels.h"
#include "core/shutdown.h"
#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/report/report_preview.h"
#include "platform/ui/money_edit.h"
#include "support/database_fixture.h"
#include "support/loopback_http_server.h"
#include "support/table_rows.h"
#include "support/window_controls.h"
#include "support/window_seams.h"
#include "support/window_set_fixture.h"

namespace cashiertest {

using namespace test_rows;

inline const QDateTime kNow(QDate(2024, 3, 15), QTime(10, 30, 0));

// Changes the bill of the cashier window `w` and shows it again, as the
// windows that change a bill do.
inline void changeBill(QWidget* w, const std::function<void(SettlementBill&)>& change) {
    auto* till = static_cast<TsyjzForm*>(w);
    change(till->Bill);
    till->ShowBill();
}

class CashierFixture : public WindowSetFixture<CashierWindows> {
  protected:
    void BeforeWindows() override {
        SetCurrentOperatorName(SuperUserName);
        AddUnitType(db(),
                    {.name = "男宾", .kind = "手牌类", .nature = "男", .billing = std::nullopt});
        AddUnitType(db(),
                    {.name = "VIP", .kind = "区域类", .nature = "房间", .billing = std::nullopt});
        for (const char* w : {"A01", "A02", "A03", "A04", "A05", "A06", "A07", "A08"})
            AddUnit(db(), {.number = w, .type = "男宾", .nature = "男", .state = "占用"});
        AddUnit(db(), {.number = "888",
                       .type = "VIP",
                       .nature = "房间",
                       .state = "占用",
                       .guests = 2,
                       .guestWristbands = "A01"});
        AddUnit(db(), {.number = "889",
                       .type = "VIP",
                       .nature = "房间",
                       .state = "占用",
                       .guests = 1,
                       .guestWristbands = "A02"});
    }

    TsyjzForm& form() { return *windows->SyjzForm; }

    // The bill of A01: 2 x 30 of stocked beer (10 on hand) and the room line
    // of 888 at 60, deposit 20; and the stored-value member M001 with 50.
    void addBeerAndRoomBill() {
        AddGoods(db(), {.code = "G1", .name = "啤酒", .stocked = true, .onHand = 10});
        AddOpenBill(db(), {.bill = "KD1", .wristband = "A01", .deposit = 20});
        AddLine(db(), {.bill = "KD1",
                       .wristband = "A01",
                       .code = "G1",
                       .item = "啤酒",
                       .price = 30,
                       .quantity = 2});
        AddLine(db(),
                {.bill = "KD1", .wristband = "A01", .code = "888", .item = "888包间", .price = 60});
        AddMember(db(), {.number = "M001", .name = "张三", .balance = 50, .phone = "13800000000"});
    }
    template <class T = QLabel>
    T* child(const char* name) {
        return control<T>(&form(), QString::fromLatin1(name));
    }
    QString text(const char* label) { return child<QLabel>(label)->text(); }

    // Prepares a bill; the window's script runs while it is shown (none:
    // the cashier leaves it open as it is and the test reads it after).
    void prepare(
        const QString& wristband, bool oneWristband = false,
        ScriptedModals::Script script = [](QWidget*) {}) {
        modals.on("TsyjzForm", std::move(script));
        PrepareBillSettlement(form(), wristband, oneWristband);
    }
    void prepareChosen(
        const QStringList& chosen, ScriptedModals::Script script = [](QWidget*) {}) {
        modals.on("TsyjzForm", std::move(script));
        PrepareChosenSettlement(form(), chosen);
    }

    // The settlement list as the window shows it: item and amount per line.
    QStringList listLines() {
        Query q(db(), "select [消费项目],[打折比例],[消费金额] from [临时结帐单] order by rowid");
        q.open();
        QStringList lines;
        for (; !q.eof(); q.next())
            lines << q.field(0).asString() + "@" + q.field(1).asString() + "=" +
                         q.field(2).asString();
        return lines;
    }
    int count(const QString& table) {
        return scalar(QStringLiteral("select count(*) from [%1]").arg(table)).toInt();
    }
    // What a settlement writes, for comparing before and after one that was
    // rolled back.
    QStringList settlementSnapshot() {
        QStringList s;
        for (const char* t : {"结帐单", "结帐单号", "结帐清单", "顾客开单", "顾客消费", "商品库存"})
            s << QString::number(count(QString::fromUtf8(t)));
        s << scalar("select group_concat([状态]) from [手牌房间]").toString();
        s << scalar("select [储值卡余额]||'/'||[累计消费金额] from [会员信息]").toString();
        s << scalar("select group_concat([当前可用次数]) from [会员计次信息]").toString();
        s << scalar("select [当前库存]||'/'||[销售总数] from [商品信息]").toString();
        return s;
    }
    // The console sends consumption messages through `gateway`, logged in.
    void sendSmsThrough(LoopbackHttpServer& gateway) {
        console->SmsGatewayUrl = QString::fromLatin1(gateway.url());
        console->SmsOnConsumption = true;
        console->SmsLoginState = "已登录";
    }
    void setting(const QString& table, const QString& assignments) {
        execute(QStringLiteral("update [%1] set %2").arg(table, assignments));
    }
};

}  // namespace cashiertest
