/*
 * Drives the counter-sales window through its own edits and buttons, so a test rings up a sale the
 * way a cashier does. Goods, packages, members and levels are written straight to the database
 * first; a sale is then built by search, pick and confirm, and read back from the basket table
 * rather than from the grid. A script for a modal window has to be registered before the click
 * that opens it.
 */
#pragma once
// The counter-sales window and its payment window over a test database:
// goods with prices, packages and members, and steps that ring up a basket.

#include <QPushButton>
#include <QTableView>

#include "cashier/counter_payment_window.h"
#include "cashier/counter_sales_window.h"
#include "cashier_fixture.h"
#include "support/window_controls.h"

namespace cashiertest {

class CounterSaleFixture : public CashierFixture {
  protected:
    void SetUp() override {
        CashierFixture::SetUp();
        // Leaves just the goods a test adds itself, so that no other item can match a search.
        execute("delete from [商品信息]");
        sales().ResetForNextSale();
    }

    TcsxsForm& sales() { return *windows->CsxsForm; }
    TposjzForm& payment() { return *windows->PosjzForm; }
    template <class T = QLineEdit>
    T* own(const char* name) {
        return control<T>(&sales(), QString::fromLatin1(name));
    }
    void click(const char* button) { own<QPushButton>(button)->click(); }

    void goods(const QString& code, const QString& name, double price,
               const QString& category = "商品类", bool stocked = false, bool noDiscount = false) {
        AddGoods(db(), {.code = code,
                        .category = category,
                        .name = name,
                        .price = price,
                        .stocked = stocked,
                        .onHand = stocked ? 10.0 : 0.0,
                        .noDiscount = noDiscount});
    }
    void packageItem(const QString& package, const QString& code, const QString& name) {
        InsertRow(db(), "套票商品",
                  {{"套票编号", package}, {"项目编号", code}, {"项目名称", name}});
    }
    void member(const QString& number, const QString& name, const QString& card, double balance,
                const QString& level = "金卡") {
        AddMember(db(), {.number = number,
                         .name = name,
                         .card = card,
                         .balance = balance,
                         .phone = "13800000000",
                         .level = level});
    }
    void level(const QString& name, double goodsRate) {
        InsertRow(db(), "会员等级", {{"会员等级", name}, {"商品打折", goodsRate}});
    }

    // Picks the goods through the search and the picker's "确定".
    void add(const QString& code, const QString& quantity = "1") {
        // The search text in Edit4 fills DBGrid2, so it has to be set before there is a row to
        // pick. A failed ASSERT_TRUE leaves this helper but not the calling test, which goes on
        // without the line.
        own("Edit5")->setText(quantity);
        own("Edit4")->setText(code);
        ASSERT_TRUE(PickGridRow(own<QTableView>("DBGrid2"), 0, code)) << code.toStdString();
        click("BitBtn5");
    }
    void identify(const QString& number) {
        own("Edit1")->setText(number);
        // Calls the key handler directly, so the lookup needs neither a key event nor the focus.
        sales().Edit1KeyPress();
    }
    // The basket: name@rate x quantity = amount per line.
    QStringList basket() {
        // Rowid order is the order of insertion, which puts a package's contents before the
        // package line itself.
        Query q(db(),
                "select [项目名称],[打折比例],[数量],[金额] from [临时销售单] order by rowid");
        q.open();
        QStringList lines;
        for (; !q.eof(); q.next())
            lines << q.field(0).asString() + "@" + q.field(1).asString() + "x" +
                         q.field(2).asString() + "=" + q.field(3).asString();
        return lines;
    }
    // "开始结账" with the payment window run by the script.
    void checkout(std::function<void(TposjzForm*)> script) {
        modals.on<TposjzForm>(std::move(script));
        click("BitBtn3");
    }
    static void confirm(TposjzForm* w) { control<QPushButton>(w, "BitBtn1")->click(); }
};

}  // namespace cashiertest
