// The goods windows on a year of a club: 2 000 stock-kept goods in 5
// warehouses (10 000 [商品库存] rows), 3 000 stock documents with 60 000 lines
// over the year and 1 000 000 settled lines. Each runs beside the same
// statements through raw sqlite3: a 500-line purchase saved, the stock query
// prepared with its five sums, a row click, a warehouse switch, the alarm box
// ticked, the document query over the year and the cost analysis of a month.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "bench/beside_yardstick.h"
#include "bench/dataset.h"
#include "bench/raw_database.h"
#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/sentinels.h"
#include "core/shutdown.h"
#include "db/data_module.h"
#include "inventory/cost_analysis.h"
#include "inventory/document_query_window.h"
#include "inventory/inventory_windows.h"
#include "inventory/stock_alarm_window.h"
#include "inventory/stock_document_save.h"
#include "inventory/stock_query_window.h"
#include "platform/data/sqlite.h"

namespace {

DatasetSpec YearSpec() {
    DatasetSpec sizes = DatasetSpec::Year();
    sizes.members = 20000;
    sizes.goods = 2000;
    sizes.commissions = 300000;
    sizes.technicians = 200;
    return sizes;
}

constexpr int kDocuments = 3000;
constexpr int kLinesPerDocument = 20;
constexpr int kPurchaseLines = 500;
const QString kWarehouses[] = {QStringLiteral("主仓库"), QStringLiteral("一号库"),
                               QStringLiteral("二号库"), QStringLiteral("三号库"),
                               QStringLiteral("四号库")};

// The stock side of the year, added to a copy of the data set.
void AddStockHistory(RawDatabase& raw, const DatasetSpec& sizes) {
    raw.exec("begin");
    raw.exec("update [商品信息] set [进货标记]=1 where [项目编码] like 'G%'");
    RawStatement warehouse(raw, QStringLiteral("insert into [仓库信息] values(?,?)"));
    RawStatement stock(raw, QStringLiteral("insert into [商品库存] values(?,?,10)"));
    for (int w = 1; w < 5; ++w) {
        warehouse.bindText(1, QStringLiteral("00%1").arg(w));
        warehouse.bindText(2, kWarehouses[w]);
        warehouse.run();
        for (int g = 0; g < sizes.goods; ++g) {
            stock.bindText(1, GoodsCode(g));
            stock.bindText(2, kWarehouses[w]);
            stock.run();
        }
    }
    const char* types[] = {"进货", "退货", "调拨", "报损", "报溢"};
    RawStatement header(
        raw,
        QStringLiteral("insert into [单据汇总] values(?,?,?,'普通供货商','超级用户',100,40,0,0,"
                       "'超级用户',?,'')"));
    RawStatement line(raw, QStringLiteral("insert into [单据明细] values(?,?,?,'商品','瓶',2,3,6,?,"
                                          "'普通供货商')"));
    for (int d = 0; d < kDocuments; ++d) {
        const QDate day = kDatasetToday.addDays(-365 + d * 365 / kDocuments);
        const QString date =
            day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
        const QString number = QStringLiteral("JH") + day.toString(QStringLiteral("yyyyMMdd")) +
                               QStringLiteral("%1").arg(d % 100, 4, 10, QLatin1Char('0'));
        const QString at = day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:00:00");
        header.bindText(1, date);
        header.bindText(2, number);
        header.bindText(3, QString::fromUtf8(types[d % 5]));
        header.bindText(4, at);
        header.run();
        for (int l = 0; l < kLinesPerDocument; ++l) {
            line.bindText(1, number);
            line.bindText(2, QString::fromUtf8(types[d % 5]));
            line.bindText(3, GoodsCode((d * kLinesPerDocument + l) % sizes.goods));
            line.bindText(4, at);
            line.run();
        }
    }
    raw.exec("commit");
}

// A 500-line purchase in [临时货单], the same on both sides.
void StageLines(RawDatabase& raw) {
    raw.exec("begin");
    raw.exec("delete from [临时货单]");
    RawStatement stage(raw, QStringLiteral("insert into [临时货单] values(?,'商品','瓶',2,3,6,"
                                           "'2026-01-01 09:00:00')"));
    for (int i = 0; i < kPurchaseLines; ++i) {
        stage.bindText(1, GoodsCode(i * 3));
        stage.run();
    }
    raw.exec("commit");
}

void RawPurchase(RawDatabase& raw, int run) {
    raw.exec("begin");
    RawStatement last(raw,
                      QStringLiteral("select max([单据号]) from [进货单号] where [开单日期]=?"));
    last.bindText(1, QStringLiteral("2026-01-01 00:00:00"));
    last.readAll();
    const QString number = QStringLiteral("JH20260101%1").arg(run % 10000, 4, 10, QLatin1Char('0'));
    RawStatement counter(raw, QStringLiteral("insert into [进货单号] values(?,?)"));
    counter.bindText(1, QStringLiteral("2026-01-01 00:00:00"));
    counter.bindText(2, number);
    counter.run();
    RawStatement header(raw,
                        QStringLiteral("insert into [单据汇总] values('2026-01-01 00:00:00',?,"
                                       "'进货','普通供货商','超级用户',3000,3000,0,0,'超级用户',"
                                       "'2026-01-01 10:00:00',';进货仓库:主仓库')"));
    header.bindText(1, number);
    header.run();
    RawStatement lines(raw,
                       QStringLiteral("select [项目编码],[项目名称],[单位],[单价],[数量],[金额],"
                                      "[当前时间] from [临时货单] order by rowid"));
    std::vector<QString> codes;
    while (sqlite3_step(lines.get()) == SQLITE_ROW) {
        codes.push_back(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(lines.get(), 0))));
    }
    RawStatement onHand(raw,
                        QStringLiteral("select [当前库存] from [商品信息] where [项目编码]=?"));
    RawStatement total(raw,
                       QStringLiteral("update [商品信息] set [当前库存]=? where [项目编码]=?"));
    RawStatement stockRead(raw, QStringLiteral("select [数量] from [商品库存] where [项目编码]=? "
                                               "and [仓库名称]='主仓库'"));
    RawStatement stock(raw, QStringLiteral("update [商品库存] set [数量]=? where [项目编码]=? and "
                                           "[仓库名称]='主仓库'"));
    RawStatement line(raw,
                      QStringLiteral("insert into [单据明细] values(?,'进货',?,'商品','瓶',2,3,"
                                     "6,'2026-01-01 09:00:00','普通供货商')"));
    for (const QString& code : codes) {
        onHand.bindText(1, code);
        onHand.readAll();
        sqlite3_bind_double(total.get(), 1, 13);
        total.bindText(2, code);
        total.run();
        stockRead.bindText(1, code);
        stockRead.readAll();
        sqlite3_bind_double(stock.get(), 1, 13);
        stock.bindText(2, code);
        stock.run();
        line.bindText(1, number);
        line.bindText(2, code);
        line.run();
    }
    raw.exec("commit");
}

// Five sums of one item's movements in a day.
void RawMovementSums(RawDatabase& raw, const QString& code) {
    RawStatement sum(raw, QStringLiteral("select sum([数量]) from [单据明细] where [时间]>=? and "
                                         "[时间]<=? and [项目编码]=? and [单据类型]=?"));
    for (const char* type : {"进货", "退货", "调拨", "报损", "报溢"}) {
        sum.bindText(1, QStringLiteral("2026-01-01 00:00:00"));
        sum.bindText(2, QStringLiteral("2026-01-01 23:59:59"));
        sum.bindText(3, code);
        sum.bindText(4, QString::fromUtf8(type));
        sum.readAll();
    }
}

void RawRead(RawDatabase& raw, const QString& sql, const QStringList& texts = {}) {
    RawStatement q(raw, sql);
    for (int i = 0; i < texts.size(); ++i) q.bindText(i + 1, texts[i]);
    q.readAll();
}

void RawCostAnalysis(RawDatabase& raw) {
    raw.exec("begin");
    raw.exec("delete from [成本分析]");
    RawStatement lines(raw, QStringLiteral("select * from [结帐清单] where [入帐时间]>=? and "
                                           "[入帐时间]<=? and [消费项目]<>'最低消费' and "
                                           "[消费项目]<>'最低消费补差'"));
    lines.bindText(1, QStringLiteral("2025-12-01 00:00:00"));
    lines.bindText(2, QStringLiteral("2025-12-31 23:59:59"));
    RawStatement item(raw, QStringLiteral("select * from [商品信息] where [项目编码]=?"));
    RawStatement row(raw, QStringLiteral("select * from [成本分析] where [项目编码]=?"));
    RawStatement insert(raw,
                        QStringLiteral("insert into [成本分析] values('类',?,'名','瓶',1,2,1,1,2,"
                                       "1,1)"));
    RawStatement update(raw,
                        QStringLiteral("update [成本分析] set [平均售价]=2,[销售数量]=[销售数量]+1,"
                                       "[销售成本]=1,[销售金额]=2,[毛利]=1 where [项目编码]=?"));
    while (sqlite3_step(lines.get()) == SQLITE_ROW) {
        const QString code =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(lines.get(), 2)));
        item.bindText(1, code);
        if (item.readAll() == 0) continue;
        row.bindText(1, code);
        if (row.readAll() == 0) {
            insert.bindText(1, code);
            insert.run();
        } else {
            update.bindText(1, code);
            update.run();
        }
    }
    raw.exec("commit");
}

struct InventoryBench {
    QTemporaryDir dir;
    TvexmorDMForm module;
    std::unique_ptr<RawDatabase> ours;
    std::unique_ptr<RawDatabase> yardstick;
    std::unique_ptr<TmainForm> console;
    std::unique_ptr<InventoryWindows> windows;
    int runs = 0;

    InventoryBench() {
        const DatasetSpec sizes = YearSpec();
        const QString mine = CopyOfDataset(sizes, HistoryShape::Settled, dir.filePath("ours.cld"));
        const QString theirs =
            CopyOfDataset(sizes, HistoryShape::Settled, dir.filePath("yardstick.cld"));
        ours = std::make_unique<RawDatabase>(mine, kDatasetKey);
        yardstick = std::make_unique<RawDatabase>(theirs, kDatasetKey);
        AddStockHistory(*ours, sizes);
        AddStockHistory(*yardstick, sizes);
        module.open(mine, kDatasetKey);
        vexmorDMForm = &module;
        SetCurrentOperatorName(SuperUserName);
        console = std::make_unique<TmainForm>();
        windows = std::make_unique<InventoryWindows>(*console);
    }
    ~InventoryBench() {
        windows.reset();
        console.reset();
        StopBackgroundWork();
        SetCurrentOperatorName(QString());
        vexmorDMForm = nullptr;
    }
};

void BM_InventoryPurchase500Lines(benchmark::State& state) {
    InventoryBench b;
    BesideYardstick work;
    work.prepareYardstick = [&] { StageLines(*b.yardstick); };
    work.yardstick = [&] { RawPurchase(*b.yardstick, ++b.runs); };
    work.prepareOurs = [&] { StageLines(*b.ours); };
    work.ours = [&] {
        StockDocumentHeader h;
        h.date = kDatasetToday;
        h.counterparty = QStringLiteral("普通供货商");
        h.warehouse = kWarehouses[0];
        h.staff = SuperUserName;
        h.total = h.settled = 3000;
        SaveStockDocument(h);
    };
    Measure(state, work);
}

const QString kAllStock = QStringLiteral(
    "select [项目编码],[项目名称],[单位],[当前库存],[单位成本],([当前库存]*[单位成本]) as "
    "[库存总额],"
    "[项目类别] from [商品信息] where [进货标记]<>0 order by [项目编码]");
const QString kWarehouseStock = QStringLiteral(
    "select [商品库存].[项目编码],[项目名称],[单位],[数量] as "
    "[当前库存],[单位成本],([数量]*[单位成本]) "
    "as [库存总额],[项目类别] from [商品库存],[商品信息] where "
    "[商品库存].[项目编码]=[商品信息].[项目编码] "
    "and [仓库名称]=? order by [商品库存].[项目编码]");

void BM_InventoryStockQueryPrepared(benchmark::State& state) {
    InventoryBench b;
    BesideYardstick work;
    work.yardstick = [&] {
        RawRead(*b.yardstick, kAllStock);
        RawMovementSums(*b.yardstick, GoodsCode(0));
    };
    work.ours = [&] { b.windows->DqkccxForm->Prepare(); };
    Measure(state, work);
}

void BM_InventoryStockQueryRowClick(benchmark::State& state) {
    InventoryBench b;
    b.windows->DqkccxForm->Prepare();
    auto* grid = b.windows->DqkccxForm->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    int row = 0;
    BesideYardstick work;
    work.yardstick = [&] { RawMovementSums(*b.yardstick, GoodsCode(row)); };
    work.ours = [&] {
        row = (row + 7) % 2000;
        grid->setCurrentIndex(grid->model()->index(row, 0));
    };
    Measure(state, work);
}

void BM_InventoryStockQueryWarehouseSwitch(benchmark::State& state) {
    InventoryBench b;
    TdqkccxForm* w = b.windows->DqkccxForm.get();
    w->Prepare();
    auto* warehouse = w->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    int index = 1;
    BesideYardstick work;
    work.yardstick = [&] {
        RawRead(*b.yardstick, kWarehouseStock, {kWarehouses[index % 5]});
        RawMovementSums(*b.yardstick, GoodsCode(0));
    };
    work.ours = [&] {
        index = index % 5 + 1;
        warehouse->setCurrentIndex(index);
        w->ComboBox1Change();
    };
    Measure(state, work);
}

void BM_InventoryAlarmTicked(benchmark::State& state) {
    InventoryBench b;
    TkcbjForm* w = b.windows->KcbjForm.get();
    w->Prepare();
    auto* box = w->findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    BesideYardstick work;
    work.yardstick = [&] {
        RawRead(
            *b.yardstick,
            QStringLiteral("select [项目编码],[项目名称],[单位],[当前库存],[报警库存],[单位成本],"
                           "([当前库存]*[单位成本]) as [库存总额],[项目类别] from [商品信息] where "
                           "[进货标记]<>0 and [当前库存]<=[报警库存] order by [项目编码]"));
    };
    work.prepareOurs = [&] {
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    };
    work.ours = [&] { box->setChecked(true); };
    Measure(state, work);
}

void BM_InventoryDocumentQueryYear(benchmark::State& state) {
    InventoryBench b;
    TdjcxForm* w = b.windows->DjcxForm.get();
    w->Prepare();
    BesideYardstick work;
    work.yardstick = [&] {
        RawRead(*b.yardstick,
                QStringLiteral("select * from [单据汇总] where [日期]>=? and [日期]<=? order by "
                               "[日期],[单号]"),
                {QStringLiteral("2025-01-01 00:00:00"), QStringLiteral("2025-12-31 00:00:00")});
        RawRead(
            *b.yardstick,
            QStringLiteral("select [货单编号],[项目编码],[项目名称],[单位],[单价],[数量],[金额],"
                           "[时间] from [单据明细] where [货单编号]=? order by [项目编码]"),
            {QStringLiteral("JH202501010000")});
    };
    work.prepareOurs = [&] {
        w->findChild<QDateEdit*>(QStringLiteral("DateEdit1"))->setDate(QDate(2025, 1, 1));
        w->findChild<QDateEdit*>(QStringLiteral("DateEdit2"))->setDate(QDate(2025, 12, 31));
    };
    work.ours = [&] { w->BitBtn1Click(); };
    Measure(state, work);
}

void BM_InventoryCostAnalysisMonth(benchmark::State& state) {
    InventoryBench b;
    BesideYardstick work;
    work.yardstick = [&] { RawCostAnalysis(*b.yardstick); };
    work.ours = [&] {
        RebuildCostAnalysis(QDateTime(QDate(2025, 12, 1), QTime(0, 0)),
                            QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)));
    };
    Measure(state, work);
}

}  // namespace

BENCHMARK(BM_InventoryPurchase500Lines)->Apply(Timed);
BENCHMARK(BM_InventoryStockQueryPrepared)->Apply(Timed);
BENCHMARK(BM_InventoryStockQueryRowClick)->Apply(Timed);
BENCHMARK(BM_InventoryStockQueryWarehouseSwitch)->Apply(Timed);
BENCHMARK(BM_InventoryAlarmTicked)->Apply(Timed);
BENCHMARK(BM_InventoryDocumentQueryYear)->Apply(Timed);
BENCHMARK(BM_InventoryCostAnalysisMonth)->Apply(Timed);
