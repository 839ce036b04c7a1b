// The goods windows on a year of a club: 2 000 stock-kept goods in 5
// warehouses (10 000 [商品库存] rows), 3 000 stock documents with 60 000 lines
// over the year, one overflow line per goods item today, and 1 000 000
// settled lines. Each runs beside exactly the statements it runs, through raw
// sqlite3: a 500-line purchase saved, the stock query prepared with its five
// sums, a row click, a warehouse switch, the alarm box ticked, the document
// query over the year and the cost analysis of a month. Each side's result
// (rows written, rows listed, sums shown) is checked against the other's.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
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
#include "platform/ui/clock.h"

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
    // Today's overflow: one line per item, so the day's sums have figures.
    RawStatement today(raw, QStringLiteral("insert into [单据明细] values('SY202601010001','报溢',"
                                           "?,'商品','瓶',2,?,0,'2026-01-01 09:00:00','本单位')"));
    for (int g = 0; g < sizes.goods; ++g) {
        today.bindText(1, GoodsCode(g));
        sqlite3_bind_int(today.get(), 2, 1 + g % 5);
        today.run();
    }
    raw.exec("commit");
}

// The day of the data set, as every window of the benchmark reads it.
class DatasetClock : public ClockSeam {
  public:
    DatasetClock() : previous_(SetClockSeam(this)) {}
    ~DatasetClock() override { SetClockSeam(previous_); }
    QDateTime now() const override { return QDateTime(kDatasetToday, QTime(10, 30)); }

  private:
    ClockSeam* previous_;
};

void BindNamed(RawStatement& s, const char* name, const QString& value) {
    s.bindText(sqlite3_bind_parameter_index(s.get(), name), value);
}
void BindNamed(RawStatement& s, const char* name, double value) {
    sqlite3_bind_double(s.get(), sqlite3_bind_parameter_index(s.get(), name), value);
}
QString TextAt(RawStatement& s, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), column)));
}
// The first column of the first row, then reset.
double FirstValue(RawStatement& s, bool* found = nullptr) {
    const bool row = sqlite3_step(s.get()) == SQLITE_ROW;
    const double value = row ? sqlite3_column_double(s.get(), 0) : 0;
    if (found) *found = row;
    sqlite3_reset(s.get());
    return value;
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

// SaveStockDocument's statements, in its order and with its values: the
// working lines, the number of the day and its counter row, the header, then
// per line the item's stock, the warehouse's stock and the document line.
void RawPurchase(RawDatabase& raw) {
    raw.exec("begin");
    RawStatement lines(raw,
                       QStringLiteral("select [项目编码],[项目名称],[单位],[单价],[数量],[金额],"
                                      "[当前时间] from [临时货单] order by rowid"));
    struct Line {
        QString code, name, unit, at;
        double price, quantity, amount;
    };
    std::vector<Line> working;
    while (sqlite3_step(lines.get()) == SQLITE_ROW) {
        working.push_back({TextAt(lines, 0), TextAt(lines, 1), TextAt(lines, 2), TextAt(lines, 6),
                           sqlite3_column_double(lines.get(), 3),
                           sqlite3_column_double(lines.get(), 4),
                           sqlite3_column_double(lines.get(), 5)});
    }
    const QString day = QStringLiteral("2026-01-01 00:00:00");
    RawStatement last(raw, QStringLiteral("select max([单据号]) from [进货单号] where "
                                          "[开单日期]=:kdrq"));
    BindNamed(last, ":kdrq", day);
    int counter = 0;
    if (sqlite3_step(last.get()) == SQLITE_ROW && sqlite3_column_text(last.get(), 0)) {
        counter = TextAt(last, 0).mid(10, 4).toInt();
    }
    sqlite3_reset(last.get());
    const QString number = QStringLiteral("JH20260101%1").arg(counter + 1, 4, 10, QLatin1Char('0'));
    RawStatement record(raw, QStringLiteral("insert into [进货单号] ([开单日期],[单据号]) "
                                            "values(:kdrq,:djh)"));
    BindNamed(record, ":kdrq", day);
    BindNamed(record, ":djh", number);
    record.run();
    RawStatement header(
        raw, QStringLiteral("insert into [单据汇总] "
                            "([日期],[单号],[类型],[单位名称],[经手员工],[应付帐款],[已付帐款],"
                            "[应收帐款],[已收帐款],[记录人],[登记时间],[备注]) "
                            "values(:rq,:dh,:lx,:dwmc,:jhyg,:yfzk,"
                            ":yifzk,:yszk,:yiszk,:jlr,:djsj,:bz)"));
    BindNamed(header, ":rq", day);
    BindNamed(header, ":dh", number);
    BindNamed(header, ":lx", QStringLiteral("进货"));
    BindNamed(header, ":dwmc", QStringLiteral("普通供货商"));
    BindNamed(header, ":jhyg", SuperUserName);
    BindNamed(header, ":yfzk", 3000.0);
    BindNamed(header, ":yifzk", 3000.0);
    BindNamed(header, ":yszk", 0.0);
    BindNamed(header, ":yiszk", 0.0);
    BindNamed(header, ":jlr", SuperUserName);
    BindNamed(header, ":djsj", QStringLiteral("2026-01-01 10:30:00"));
    BindNamed(header, ":bz", QStringLiteral(";进货仓库:主仓库"));
    header.run();
    RawStatement onHand(raw, QStringLiteral("select [当前库存] from [商品信息] where "
                                            "[项目编码]=:xmbm order by rowid"));
    RawStatement total(raw, QStringLiteral("update [商品信息] set [当前库存]=:dqkc where "
                                           "[项目编码]=:xmbm"));
    RawStatement stockRead(raw, QStringLiteral("select [数量] from [商品库存] where "
                                               "[项目编码]=:xmbm and [仓库名称]=:ckmc order by "
                                               "rowid"));
    RawStatement stock(raw, QStringLiteral("update [商品库存] set [数量]=:sl where "
                                           "[项目编码]=:xmbm and [仓库名称]=:ckmc"));
    RawStatement line(
        raw,
        QStringLiteral(
            "insert into [单据明细] ([货单编号],[单据类型],[项目编码],[项目名称],[单位],[单价],"
            "[数量],[金额],[时间],[单位名称]) values(:hdbh,:djlx,:xmbm,:xmmc,:dw,:dj,:sl,:je,:sj,"
            ":dwmc)"));
    const QString warehouse = kWarehouses[0];
    for (const Line& l : working) {
        BindNamed(onHand, ":xmbm", l.code);
        const double held = FirstValue(onHand);
        BindNamed(total, ":dqkc", held + l.quantity);
        BindNamed(total, ":xmbm", l.code);
        total.run();
        BindNamed(stockRead, ":xmbm", l.code);
        BindNamed(stockRead, ":ckmc", warehouse);
        const double kept = FirstValue(stockRead);
        BindNamed(stock, ":sl", kept + l.quantity);
        BindNamed(stock, ":xmbm", l.code);
        BindNamed(stock, ":ckmc", warehouse);
        stock.run();
        BindNamed(line, ":hdbh", number);
        BindNamed(line, ":djlx", QStringLiteral("进货"));
        BindNamed(line, ":xmbm", l.code);
        BindNamed(line, ":xmmc", l.name);
        BindNamed(line, ":dw", l.unit);
        BindNamed(line, ":dj", l.price);
        BindNamed(line, ":sl", l.quantity);
        BindNamed(line, ":je", l.amount);
        BindNamed(line, ":sj", l.at);
        BindNamed(line, ":dwmc", QStringLiteral("普通供货商"));
        line.run();
    }
    raw.exec("commit");
}

// The five sums of one item's movements of the day, as the window shows them.
QStringList RawMovementSums(RawDatabase& raw, const QString& code) {
    RawStatement sum(raw, QStringLiteral("select sum([数量]) from [单据明细] where "
                                         "[时间]>=:time1 and [时间]<=:time2 and [项目编码]=:xmbm "
                                         "and [单据类型]=:djlx"));
    QStringList sums;
    for (const char* type : {"进货", "退货", "调拨", "报损", "报溢"}) {
        BindNamed(sum, ":time1", QStringLiteral("2026-01-01 00:00:00"));
        BindNamed(sum, ":time2", QStringLiteral("2026-01-01 23:59:59"));
        BindNamed(sum, ":xmbm", code);
        BindNamed(sum, ":djlx", QString::fromUtf8(type));
        sums << QString::number(FirstValue(sum), 'f', 2);
    }
    return sums;
}

// Reads every row of a statement whose parameters take `texts` in order;
// returns the number of rows.
qint64 RawRead(RawDatabase& raw, const QString& sql, const QStringList& texts = {}) {
    RawStatement q(raw, sql);
    for (int i = 0; i < texts.size(); ++i) q.bindText(i + 1, texts[i]);
    return q.readAll();
}

qint64 RowsOf(RawDatabase& raw, const QString& sql) {
    RawStatement q(raw, sql);
    return qint64(FirstValue(q));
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
    DatasetClock clock;
    QTemporaryDir dir;
    TvexmorDMForm module;
    std::unique_ptr<RawDatabase> ours;
    std::unique_ptr<RawDatabase> yardstick;
    std::unique_ptr<TmainForm> console;
    std::unique_ptr<InventoryWindows> windows;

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

// The five sums of the stock query's statistics line.
QStringList ShownSums(QWidget* window) {
    QStringList sums;
    for (const char* label : {"Label16", "Label17", "Label18", "Label19", "Label20"}) {
        sums << window->findChild<QLabel*>(QString::fromLatin1(label))->text();
    }
    return sums;
}

int GridRows(QWidget* window, const char* grid) {
    return window->findChild<QTableView*>(QString::fromLatin1(grid))->model()->rowCount();
}

// Both sides saw the same figures, and not none.
void CheckSame(benchmark::State& state, const QStringList& ours, const QStringList& yardstick) {
    if (yardstick.isEmpty() || yardstick.join(QString()).isEmpty()) {
        state.SkipWithError("the yardstick read nothing");
    } else if (ours != yardstick) {
        state.SkipWithError("the window shows other figures than the statements read");
    }
}

void BM_InventoryPurchase500Lines(benchmark::State& state) {
    InventoryBench b;
    BesideYardstick work;
    work.prepareYardstick = [&] { StageLines(*b.yardstick); };
    work.yardstick = [&] { RawPurchase(*b.yardstick); };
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
    // Each side wrote one purchase of 500 lines per run, and the stock moved alike.
    const QString written = QStringLiteral(
        "select (select count(*) from [单据汇总] where [日期]='2026-01-01 00:00:00')||'/'||"
        "(select count(*) from [单据明细] where [单据类型]='进货' and "
        "[时间]='2026-01-01 09:00:00')||'/'||(select total([当前库存]) from [商品信息])||'/'||"
        "(select total([数量]) from [商品库存])");
    RawStatement mine(*b.ours, written);
    RawStatement theirs(*b.yardstick, written);
    sqlite3_step(mine.get());
    sqlite3_step(theirs.get());
    const QString runs = QString::number(state.iterations());
    const QString expected = runs + "/" + QString::number(state.iterations() * kPurchaseLines);
    CheckSame(state, {TextAt(mine, 0)}, {TextAt(theirs, 0)});
    if (!TextAt(theirs, 0).startsWith(expected + "/")) {
        state.SkipWithError("a side did not write one purchase per run");
    }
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
    "and [仓库名称]=:ckmc order by [商品库存].[项目编码]");

// The stock query's preparation: its two lists, all stock-kept goods and the
// sums of the first one.
void BM_InventoryStockQueryPrepared(benchmark::State& state) {
    InventoryBench b;
    TdqkccxForm* w = b.windows->DqkccxForm.get();
    QStringList theirs;
    qint64 listed = 0;
    BesideYardstick work;
    work.yardstick = [&] {
        RawRead(*b.yardstick, QStringLiteral("select [仓库名称] from [仓库信息] order by rowid"));
        RawRead(*b.yardstick, QStringLiteral("select [商品类别] from [商品类别] order by rowid"));
        listed = RawRead(*b.yardstick, kAllStock);
        theirs = RawMovementSums(*b.yardstick, GoodsCode(0));
    };
    work.ours = [&] { w->Prepare(); };
    Measure(state, work);
    CheckSame(state, ShownSums(w) << QString::number(GridRows(w, "DBGrid1")),
              theirs << QString::number(listed));
}

void BM_InventoryStockQueryRowClick(benchmark::State& state) {
    InventoryBench b;
    TdqkccxForm* w = b.windows->DqkccxForm.get();
    w->Prepare();
    auto* grid = w->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    int row = 0;
    QString code;
    QStringList theirs;
    BesideYardstick work;
    work.prepareYardstick = [&] {
        row = (row + 7) % grid->model()->rowCount();
        code = grid->model()->index(row, 0).data().toString();
    };
    work.yardstick = [&] { theirs = RawMovementSums(*b.yardstick, code); };
    work.ours = [&] { grid->setCurrentIndex(grid->model()->index(row, 0)); };
    Measure(state, work);
    CheckSame(state, ShownSums(w), theirs);
}

void BM_InventoryStockQueryWarehouseSwitch(benchmark::State& state) {
    InventoryBench b;
    TdqkccxForm* w = b.windows->DqkccxForm.get();
    w->Prepare();
    auto* warehouse = w->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    int index = 0;
    qint64 listed = 0;
    QStringList theirs;
    BesideYardstick work;
    work.prepareYardstick = [&] { index = index % 5 + 1; };
    work.yardstick = [&] {
        listed = RawRead(*b.yardstick, kWarehouseStock, {kWarehouses[index - 1]});
        theirs = RawMovementSums(*b.yardstick, GoodsCode(0));
    };
    work.prepareOurs = [&] {
        const QSignalBlocker quiet(warehouse);
        warehouse->setCurrentIndex(index);
    };
    work.ours = [&] { w->ComboBox1Change(); };
    Measure(state, work);
    CheckSame(state, ShownSums(w) << QString::number(GridRows(w, "DBGrid1")),
              theirs << QString::number(listed));
}

const QString kAlarmGoods = QStringLiteral(
    "select [项目编码],[项目名称],[单位],[当前库存],[报警库存],[单位成本],"
    "([当前库存]*[单位成本]) as [库存总额],[项目类别] from [商品信息] where "
    "[进货标记]<>0 and [当前库存]<=[报警库存] order by [项目编码]");

void BM_InventoryAlarmTicked(benchmark::State& state) {
    InventoryBench b;
    // Every tenth item at or below its alarm level, the same on both sides.
    for (RawDatabase* raw : {b.ours.get(), b.yardstick.get()}) {
        raw->exec("update [商品信息] set [报警库存]=[当前库存] where rowid % 10 = 0");
    }
    TkcbjForm* w = b.windows->KcbjForm.get();
    w->Prepare();
    auto* box = w->findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    qint64 listed = 0;
    BesideYardstick work;
    work.yardstick = [&] { listed = RawRead(*b.yardstick, kAlarmGoods); };
    work.prepareOurs = [&] {
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    };
    work.ours = [&] { box->setChecked(true); };
    Measure(state, work);
    CheckSame(state, {QString::number(GridRows(w, "DBGrid1"))},
              {listed > 0 ? QString::number(listed) : QString()});
}

void BM_InventoryDocumentQueryYear(benchmark::State& state) {
    InventoryBench b;
    TdjcxForm* w = b.windows->DjcxForm.get();
    w->Prepare();
    qint64 headers = 0;
    qint64 lines = 0;
    BesideYardstick work;
    work.yardstick = [&] {
        headers =
            RawRead(*b.yardstick, b.module.ADOQ_djhz.sql(),
                    {QStringLiteral("2025-01-01 00:00:00"), QStringLiteral("2025-12-31 00:00:00")});
        lines =
            RawRead(*b.yardstick, b.module.ADOQ_djhzmx.sql(), {QStringLiteral("JH202501010000")});
    };
    work.prepareOurs = [&] {
        w->findChild<QDateEdit*>(QStringLiteral("DateEdit1"))->setDate(QDate(2025, 1, 1));
        w->findChild<QDateEdit*>(QStringLiteral("DateEdit2"))->setDate(QDate(2025, 12, 31));
    };
    work.ours = [&] { w->BitBtn1Click(); };
    Measure(state, work);
    CheckSame(state,
              {QString::number(GridRows(w, "DBGrid1")), QString::number(GridRows(w, "DBGrid2"))},
              {QString::number(headers), lines > 0 ? QString::number(lines) : QString()});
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
    // One row per item sold in the month on each side.
    const QString rows = QStringLiteral("select count(*) from [成本分析]");
    const qint64 theirs = RowsOf(*b.yardstick, rows);
    CheckSame(state, {QString::number(RowsOf(*b.ours, rows))},
              {theirs > 0 ? QString::number(theirs) : QString()});
}

}  // namespace

BENCHMARK(BM_InventoryPurchase500Lines)->Apply(Timed);
BENCHMARK(BM_InventoryStockQueryPrepared)->Apply(Timed);
BENCHMARK(BM_InventoryStockQueryRowClick)->Apply(Timed);
BENCHMARK(BM_InventoryStockQueryWarehouseSwitch)->Apply(Timed);
BENCHMARK(BM_InventoryAlarmTicked)->Apply(Timed);
BENCHMARK(BM_InventoryDocumentQueryYear)->Apply(Timed);
BENCHMARK(BM_InventoryCostAnalysisMonth)->Apply(Timed);
