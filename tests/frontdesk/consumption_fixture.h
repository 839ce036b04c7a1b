#pragma once
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <memory>

#include "frontdesk/consumption_slip.h"
#include "frontdesk/consumption_window.h"
#include "frontdesk/reservation_pick.h"
#include "frontdesk/technician_choice.h"
#include "frontdesk_fixture.h"
#include "support/table_rows.h"

// The front-desk club with A04 and A01 on the open bill KD01 and these goods:
//   "G1" 可乐 0.125 and "G2" "红 茶" 5 (drinks, no technician);
//   "T1" 套票A 50, a package of three (no technician);
//   "R02" "R02包间" 100 of the room type 商务包 (minimum charge 300, free
//   entry; the unit R02 is free);
//   "M1" 足疗 88, needing a technician, and "T2" 按摩套票 120, a package of
//   two (the packages need none until a test says so).
// With the rows of a new database: categories 基础类, 套票, 服务类; goods
// "001" 门票 20, "002", "003".
// Technicians on shift all day: T01 张三 and T02 李四 (高级), free.
class ConsumptionFixture : public FrontdeskFixture {
  protected:
    void SetUp() override {
        FrontdeskFixture::SetUp();
        using namespace test_rows;
        execute(
            "insert into [房间类型] ([项目名称],[项目类型],[项目性质],[计费方式],[最低消费],"
            "[免门票]) values('商务包','区域类','包间','',300,1)");
        test_rows::AddUnit(db(), {.number = "R02",
                                  .type = "商务包",
                                  .nature = "包间",
                                  .state = "可供",
                                  .kind = "区域类"});
        execute(
            "insert into [商品类别] ([商品类别],[是否需要服务生提供服务]) values('饮料','不需要'),"
            "('商务包','不需要'),('按摩','需要')");
        AddGoods(db(), {.code = "G1", .category = "饮料", .name = "可乐", .price = 0.125});
        AddGoods(db(), {.code = "G2", .category = "饮料", .name = "红 茶", .price = 5});
        AddGoods(db(), {.code = "T1", .category = "套票", .name = "套票A", .price = 50});
        AddGoods(db(), {.code = "R02", .category = "商务包", .name = "R02包间", .price = 100});
        AddGoods(db(), {.code = "M1", .category = "按摩", .name = "足疗", .price = 88});
        AddGoods(db(), {.code = "T2", .category = "套票", .name = "按摩套票", .price = 120});
        execute(
            "insert into [套票商品] ([套票编号],[项目编号],[项目名称]) values('T1','P1','毛巾'),"
            "('T1','P2','拖鞋'),('T1','P3','茶水'),('T2','P4','精油'),('T2','P5','热敷')");
        AddOpenBill(db(),
                    {.bill = "KD01", .wristband = "A04", .deposit = 100, .arrival = clock.now()});
        AddOpenBill(db(),
                    {.bill = "KD01", .wristband = "A01", .deposit = 100, .arrival = clock.now()});
        test_rows::AddTechnician(db(), {.number = "T01",
                                        .name = "张三",
                                        .type = "高级",
                                        .state = "闲",
                                        .from = "00:00:00",
                                        .to = "23:59:59"});
        test_rows::AddTechnician(db(), {.number = "T02",
                                        .name = "李四",
                                        .type = "高级",
                                        .state = "闲",
                                        .from = "00:00:00",
                                        .to = "23:59:59"});

        pick = std::make_unique<TxzydbkForm>();
        technicians = std::make_unique<TxzjsForm>();
        slip = std::make_unique<TxfdjreportForm>();
        window = std::make_unique<TzjxfForm>();
        window->XzjsForm = technicians.get();
        window->XzydbkForm = pick.get();
        window->XfdjreportForm = slip.get();
    }
    void TearDown() override {
        window.reset();
        technicians.reset();
        pick.reset();
        FrontdeskFixture::TearDown();
    }

    void settings(bool markBusy, bool continuous) {
        execute(QStringLiteral("update [技师状态] set [启用状态]=%1,[连续服务]=%2")
                    .arg(markBusy ? 1 : 0)
                    .arg(continuous ? 1 : 0));
    }

    // The goods item of that code clicked in the list.
    void pickGoods(const QString& code) {
        auto* grid = control<QTableView>(window.get(), "DBGrid1");
        const QStringList codes = GridColumnTexts(grid, 0);
        ASSERT_TRUE(codes.contains(code)) << code.toStdString();
        window->DBGrid1CellClick(grid->model()->index(codes.indexOf(code), 0));
    }
    // Picks and adds `quantity` of the item on the wristband prepared.
    void add(const QString& code, const QString& quantity = QStringLiteral("1")) {
        pickGoods(code);
        control<QLineEdit>(window.get(), "Edit2")->setText(quantity);
        window->BitBtn1Click();
    }
    // The technician choice answers by confirming the listed technician
    // `number`, rotation or request, with an optional timer.
    void chooseTechnician(const QString& number, bool request = false, int minutes = 0) {
        modals.on<TxzjsForm>([=, this](TxzjsForm* w) { confirmIn(w, number, request, minutes); });
    }
    void confirmIn(TxzjsForm* w, const QString& number, bool request, int minutes) {
        auto* grid = control<QTableView>(w, "DBGrid1");
        const QStringList numbers = GridColumnTexts(grid, 0);
        ASSERT_TRUE(numbers.contains(number)) << number.toStdString();
        grid->selectRow(numbers.indexOf(number));
        if (request) control<QRadioButton>(w, "RadioButton2")->setChecked(true);
        if (minutes != 0) {
            control<QCheckBox>(w, "CheckBox1")->setChecked(true);
            control<QLineEdit>(w, "Edit2")->setText(QString::number(minutes));
        }
        w->BitBtn1Click();
    }

    // The wristband's lines on KD01 in order: "item price quantity amount".
    QStringList lines(const QString& wristband = QStringLiteral("A04")) {
        QStringList texts;
        Query q(db(), QStringLiteral("select [消费项目],[项目单价],[消费数量],[消费金额] from "
                                     "[顾客消费] where [手牌号]=:sph order by [编号]"));
        q.bindText("sph", wristband);
        for (q.open(); !q.eof(); q.next()) {
            texts << QStringLiteral("%1 %2 %3 %4")
                         .arg(q.field(0).asString())
                         .arg(q.field(1).asDouble())
                         .arg(q.field(2).asDouble())
                         .arg(q.field(3).asDouble());
        }
        return texts;
    }
    double total(const QString& wristband = QStringLiteral("A04")) {
        return scalar(QStringLiteral("select [消费金额] from [顾客开单] where [手牌号]='%1'")
                          .arg(wristband))
            .toDouble();
    }
    double lineSum(const QString& wristband = QStringLiteral("A04")) {
        return scalar(QStringLiteral("select coalesce(sum([消费金额]),0) from [顾客消费] where "
                                     "[帐单号]='KD01' and [手牌号]='%1'")
                          .arg(wristband))
            .toDouble();
    }
    void expectTotalIsLineSum(const QString& wristband = QStringLiteral("A04")) {
        EXPECT_DOUBLE_EQ(total(wristband), lineSum(wristband));
    }

    std::unique_ptr<TxzydbkForm> pick;
    std::unique_ptr<TxzjsForm> technicians;
    std::unique_ptr<TxfdjreportForm> slip;
    std::unique_ptr<TzjxfForm> window;
};
