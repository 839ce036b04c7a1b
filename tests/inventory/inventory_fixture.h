#pragma once
// A database with the goods windows built over it, a fixed clock, the prompts
// recorded and every modal window run by a script.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <memory>
#include <stdexcept>

#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/sentinels.h"
#include "core/shutdown.h"
#include "inventory/goods_picker_window.h"
#include "inventory/inventory_windows.h"
#include "inventory/line_editor_window.h"
#include "platform/report/report_preview.h"
#include "platform/ui/money_edit.h"
#include "support/database_fixture.h"
#include "support/table_rows.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

namespace inventory_test {

inline void PickRow(QWidget* window, const QString& grid, int row) {
    auto* view = control<QTableView>(window, grid);
    view->setCurrentIndex(view->model()->index(row, 0));
}

inline int GridRows(QWidget* window, const QString& grid) {
    return control<QTableView>(window, grid)->model()->rowCount();
}

class InventoryTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        SetCurrentOperatorName(SuperUserName);
        console = std::make_unique<TmainForm>();
        windows = std::make_unique<InventoryWindows>(*console);
    }
    void TearDown() override {
        windows.reset();
        console.reset();
        StopBackgroundWork();
        SetCurrentOperatorName(QString());
        DatabaseFixture::TearDown();
    }

    // A goods item of the drinks sold by the bottle, kept in stock unless
    // `kept` is false.
    void AddGoods(const QString& code, const QString& name, double cost, double onHand = 0,
                  bool kept = true, double alarm = 0) {
        test_rows::AddGoods(db(), {.code = code,
                                   .category = "饮料",
                                   .name = name,
                                   .unit = "瓶",
                                   .cost = cost,
                                   .stocked = kept,
                                   .onHand = onHand,
                                   .alarm = alarm});
    }
    // [商品库存].[数量] of a code and warehouse; NaN when there is no row.
    double WarehouseStock(const QString& code, const QString& warehouse) {
        Query q(db(), QStringLiteral("select [数量] from [商品库存] where [项目编码]=:c and "
                                     "[仓库名称]=:w"));
        q.bindText("c", code);
        q.bindText("w", warehouse);
        q.open();
        return q.eof() ? std::numeric_limits<double>::quiet_NaN() : q.field(0).asDouble();
    }
    double OnHand(const QString& code) {
        Query q(db(), QStringLiteral("select [当前库存] from [商品信息] where [项目编码]=:c"));
        q.bindText("c", code);
        q.open();
        return q.field(0).asDouble();
    }
    qint64 count(const QString& sql) { return scalar(sql).toLongLong(); }
    // Every row of the stock tables and documents, to compare before and after.
    QString Snapshot() {
        QString all;
        for (const char* table : {"商品信息", "商品库存", "单据汇总", "单据明细", "进货单号",
                                  "退货单号", "调拨单号", "损溢单号", "临时货单"}) {
            Query q(db(), QStringLiteral("select * from [%1] order by rowid").arg(table));
            q.open();
            for (; !q.eof(); q.next()) {
                for (int i = 0; i < q.fieldCount(); ++i) all += q.field(i).asString() + "|";
                all += "\n";
            }
        }
        return all;
    }

    // In the picker: pick `code` with the editor given `cost` and `quantity`.
    void Pick(TcgjhzjspForm* picker, const QString& code, const QString& quantity,
              double cost = -1) {
        auto* grid = control<QTableView>(picker, "DBGrid1");
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            if (grid->model()->index(row, 0).data().toString() == code) {
                grid->setCurrentIndex(grid->model()->index(row, 0));
                picker->DBGrid1CellClick();  // as the click on the row does
            }
        }
        modals.on<TcgjhxgspForm>([=](TcgjhxgspForm* editor) {
            if (cost >= 0) control<MoneyEdit>(editor, "CurrencyEdit1")->setValue(cost);
            control<QLineEdit>(editor, "Edit1")->setText(quantity);
            control<QPushButton>(editor, "BitBtn1")->click();
        });
        control<QPushButton>(picker, "BitBtn1")->click();
    }
    // Adds lines to the open document window through the picker and "保存".
    void AddLines(QWidget* window, const QList<std::pair<QString, QString>>& lines) {
        modals.on<TcgjhzjspForm>([=, this](TcgjhzjspForm* picker) {
            for (const auto& [code, quantity] : lines) Pick(picker, code, quantity);
            control<QPushButton>(picker, "BitBtn2")->click();
        });
        control<QPushButton>(window, "BitBtn1")->click();
    }

    FixedClock clock;
    RecordingPrompts prompts;
    ScriptedModals modals;
    RecordingErrorReports errors;
    std::unique_ptr<TmainForm> console;
    std::unique_ptr<InventoryWindows> windows;
};

}  // namespace inventory_test
