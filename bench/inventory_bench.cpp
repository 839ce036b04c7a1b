// The goods windows on a year of a club: 2 000 stock-kept goods in 5
// warehouses (10 000 [商品库存] rows), 3 000 stock documents with 60 000 lines
// over the year, one overflow line per goods item today, and 1 000 000
// settled lines. Each runs beside exactly the statements it runs, through raw
// sqlite3 (checked on a traced run): a 500-line purchase saved, the stock
// query prepared with its five sums, a row click, a warehouse switch, the
// alarm box ticked and the document query over the year. Each side checks
// its own result after each run (rows written, rows listed, sums shown)
// against the figures read straight from its copy. (The cost analysis of a
// month is measured with the reports.)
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
#include "inventory/document_query_window.h"
#include "inventory/inventory_windows.h"
#include "inventory/stock_alarm_window.h"
#include "inventory/stock_document_save.h"
#include "inventory/stock_query_window.h"
#include "platform/data/sqlite.h"
#include "platform/ui/clock.h"

namespace {

// Spread over 365 days this makes 8 or 9 documents a day; at 20 lines each they add up to 60 000
// lines.
constexpr int kDocuments = 3000;
constexpr int kLinesPerDocument = 20;
// StageLines takes every third item, so this needs at least 1498 goods in the data set; the busy
// year has 2 000.
constexpr int kPurchaseLines = 500;
// The order matters. The first entry is the warehouse the data set already stocks, and the others
// are inserted in this order, so the warehouse switch can pair entry i with position i + 1 of the
// combo box.
const QString kWarehouses[] = {QStringLiteral("主仓库"), QStringLiteral("一号库"),
                               QStringLiteral("二号库"), QStringLiteral("三号库"),
                               QStringLiteral("四号库")};

// The stock side of the year, added to a copy of the data set.
void AddStockHistory(RawDatabase& raw, const DatasetSpec& sizes) {
    // One transaction for the whole fill; otherwise each of the many thousand inserts would commit
    // on its own.
    raw.exec("begin");
    // The stock lists keep only goods whose [进货标记] is not 0, so without this mark the generated
    // goods would be left out of them.
    raw.exec("update [商品信息] set [进货标记]=1 where [项目编码] like 'G%'");
    RawStatement warehouse(raw, QStringLiteral("insert into [仓库信息] values(?,?)"));
    RawStatement stock(raw, QStringLiteral("insert into [商品库存] values(?,?,10)"));
    // Starts at 1 because the data set already has a row per item for "主仓库". Four more warehouses
    // of 2 000 goods add 8 000 rows to those 2 000.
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
        // Integer division spreads the documents evenly over the year before kDatasetToday: d = 0
        // gives -365, which is 2025-01-01, and d = 2999 gives -365 + 364 = -1, which is
        // 2025-12-31. None falls on the day itself, so the sums of the day don't pick up history.
        const QDate day = kDatasetToday.addDays(-365 + d * 365 / kDocuments);
        const QString date =
            day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
        // The last four digits are d % 100. A day has at most 9 documents in a row, so they can't
        // repeat within it, and the date tells later rounds apart: d = 0 gives JH202501010000,
        // while d = 100 gives JH202501130000. The document query looks up the first of these by
        // number.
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
            // Walks through the goods in turn: document 0 takes items 0 to 19, document 99 takes
            // 1980 to 1999 and document 100 starts again at 0. With 2 000 goods each item gets 30
            // lines over the year.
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
        // Quantities run from 1 to 5 by item, so neighbouring items have different sums and a row
        // click that showed the previous item's figures would fail its check.
        sqlite3_bind_int(today.get(), 2, 1 + g % 5);
        today.run();
    }
    raw.exec("commit");
}

// The day of the data set, as every window of the benchmark reads it.
class DatasetClock : public ClockSeam {
  public:
    // Puts this clock in place for as long as the object lives and keeps the one it replaces; the
    // destructor puts that one back, so nested clocks must end in reverse order.
    DatasetClock() : previous_(SetClockSeam(this)) {}
    ~DatasetClock() override { SetClockSeam(previous_); }
    // The time is fixed at 10:30, which is also the registration time RawPurchase writes into its
    // header.
    QDateTime now() const override { return QDateTime(kDatasetToday, QTime(10, 30)); }

  private:
    ClockSeam* previous_;
};

// The first column of the first row, then reset.
double FirstValue(RawStatement& s) {
    // No row counts as 0. The reset comes after the value is read, since stepping back would drop
    // the row, and before the caller binds again, because SQLite refuses to bind a statement that
    // is still in the middle of its rows.
    const double value = s.next() ? s.real(0) : 0;
    s.reset();
    return value;
}

// A 500-line purchase in [临时货单], the same on both sides.
void StageLines(RawDatabase& raw) {
    raw.exec("begin");
    // RawPurchase reads the working lines but leaves them in the table, so without this delete its
    // second run would save 1 000 lines instead of 500.
    raw.exec("delete from [临时货单]");
    RawStatement stage(raw, QStringLiteral("insert into [临时货单] values(?,'商品','瓶',2,3,6,"
                                           "'2026-01-01 09:00:00')"));
    for (int i = 0; i < kPurchaseLines; ++i) {
        // Items 0, 3, 6 up to 1497: 500 different goods, so no stock row is raised twice within a
        // purchase. Each line is 3 pieces at 2, an amount of 6, which makes the document's total
        // 500 × 6 = 3000.
        stage.bindText(1, GoodsCode(i * 3));
        stage.run();
    }
    raw.exec("commit");
}

// SaveStockDocument's statements, in its order and with its values: the
// working lines, the number of the day and its counter row, the header, then
// per line the item's stock, the warehouse's stock and the document line.
void RawPurchase(RawDatabase& raw) {
    // Everything up to the commit is one transaction, so the number, the header, the stock and the
    // lines are stored together.
    raw.exec("begin");
    RawStatement& lines =
        raw.statement(QStringLiteral("select [项目编码],[项目名称],[单位],[单价],[数量],[金额],"
                                     "[当前时间] from [临时货单] order by rowid"));
    // The texts are grouped before the figures, so the initializer below takes column 6, the time,
    // ahead of columns 3 to 5. A field moved here must be moved there too.
    struct Line {
        QString code, name, unit, at;
        double price, quantity, amount;
    };
    // The lines are read in full before the first write, so the select has run out by the time the
    // stock and document rows change.
    std::vector<Line> working;
    while (lines.next()) {
        working.push_back({lines.text(0), lines.text(1), lines.text(2), lines.text(6),
                           lines.real(3), lines.real(4), lines.real(5)});
    }
    const QString day = QStringLiteral("2026-01-01 00:00:00");
    RawStatement& last =
        raw.statement(QStringLiteral("select max([单据号]) from [进货单号] where "
                                     "[开单日期]=:kdrq"));
    last.bind(":kdrq", day);
    int counter = 0;
    // "JH" and the eight digits of the date fill positions 0 to 9, so the counter is the four
    // characters from position 10: JH202601010007 gives 7 and the next number ends in 0008. max()
    // over no rows still returns one row, holding null; the counter then stays 0 and the day
    // starts at 0001. Comparing the numbers as text finds the highest because the counter is
    // padded with zeros.
    if (last.next() && !last.isNull(0)) counter = last.text(0).mid(10, 4).toInt();
    // Ends the read of [进货单号] before the insert into the same table.
    last.reset();
    const QString number = QStringLiteral("JH20260101%1").arg(counter + 1, 4, 10, QLatin1Char('0'));
    RawStatement& record =
        raw.statement(QStringLiteral("insert into [进货单号] ([开单日期],[单据号]) "
                                     "values(:kdrq,:djh)"));
    record.bind(":kdrq", day);
    record.bind(":djh", number);
    record.run();
    RawStatement& header = raw.statement(
        QStringLiteral("insert into [单据汇总] "
                       "([日期],[单号],[类型],[单位名称],[经手员工],[应付帐款],[已付帐款],"
                       "[应收帐款],[已收帐款],[记录人],[登记时间],[备注]) "
                       "values(:rq,:dh,:lx,:dwmc,:jhyg,:yfzk,"
                       ":yifzk,:yszk,:yiszk,:jlr,:djsj,:bz)"));
    header.bind(":rq", day);
    header.bind(":dh", number);
    header.bind(":lx", QStringLiteral("进货"));
    header.bind(":dwmc", QStringLiteral("普通供货商"));
    header.bind(":jhyg", SuperUserName);
    // Payable and paid are both the full 3000, the total of the staged lines, and nothing is left
    // receivable. The other side passes the same figure as total and settled, so a change to
    // kPurchaseLines or to the staged prices has to reach both places.
    header.bind(":yfzk", 3000.0);
    header.bind(":yifzk", 3000.0);
    header.bind(":yszk", 0.0);
    header.bind(":yiszk", 0.0);
    header.bind(":jlr", SuperUserName);
    header.bind(":djsj", QStringLiteral("2026-01-01 10:30:00"));
    header.bind(":bz", QStringLiteral(";进货仓库:主仓库"));
    header.run();
    // The five statements of the loop are fetched once here and bound again for each line, so
    // preparing them is not repeated 500 times.
    RawStatement& onHand =
        raw.statement(QStringLiteral("select [当前库存] from [商品信息] where "
                                     "[项目编码]=:xmbm order by rowid"));
    RawStatement& total =
        raw.statement(QStringLiteral("update [商品信息] set [当前库存]=:dqkc where "
                                     "[项目编码]=:xmbm"));
    RawStatement& stockRead =
        raw.statement(QStringLiteral("select [数量] from [商品库存] where "
                                     "[项目编码]=:xmbm and [仓库名称]=:ckmc order by "
                                     "rowid"));
    RawStatement& stock =
        raw.statement(QStringLiteral("update [商品库存] set [数量]=:sl where "
                                     "[项目编码]=:xmbm and [仓库名称]=:ckmc"));
    RawStatement& line = raw.statement(QStringLiteral(
        "insert into [单据明细] ([货单编号],[单据类型],[项目编码],[项目名称],[单位],[单价],"
        "[数量],[金额],[时间],[单位名称]) values(:hdbh,:djlx,:xmbm,:xmmc,:dw,:dj,:sl,:je,:sj,"
        ":dwmc)"));
    const QString warehouse = kWarehouses[0];
    for (const Line& l : working) {
        // An item's stock is kept twice, as a total in [商品信息] and per warehouse in [商品库存]. Each is
        // read and then written back as a finished value, not raised inside the update: 10 held
        // and 3 bought writes 13. Both must move by the same quantity, which ExpectOnePurchaseMore
        // checks.
        onHand.bind(":xmbm", l.code);
        const double held = FirstValue(onHand);
        total.bind(":dqkc", held + l.quantity);
        total.bind(":xmbm", l.code);
        total.run();
        stockRead.bind(":xmbm", l.code);
        stockRead.bind(":ckmc", warehouse);
        const double kept = FirstValue(stockRead);
        stock.bind(":sl", kept + l.quantity);
        stock.bind(":xmbm", l.code);
        stock.bind(":ckmc", warehouse);
        stock.run();
        line.bind(":hdbh", number);
        line.bind(":djlx", QStringLiteral("进货"));
        line.bind(":xmbm", l.code);
        line.bind(":xmmc", l.name);
        line.bind(":dw", l.unit);
        line.bind(":dj", l.price);
        line.bind(":sl", l.quantity);
        line.bind(":je", l.amount);
        // The document line keeps the time of its working line, 09:00:00, and not the time of
        // saving. PurchasesIn finds the saved lines by it.
        line.bind(":sj", l.at);
        line.bind(":dwmc", QStringLiteral("普通供货商"));
        line.run();
    }
    raw.exec("commit");
}

// The five sums of one item's movements of the day, as the window shows them.
QString RawMovementSums(RawDatabase& raw, const QString& code) {
    // The bounds are compared as text, which follows time order because the date and time are
    // written from year down to second with fixed widths.
    RawStatement& sum =
        raw.statement(QStringLiteral("select sum([数量]) from [单据明细] where "
                                     "[时间]>=:time1 and [时间]<=:time2 and [项目编码]=:xmbm "
                                     "and [单据类型]=:djlx"));
    QStringList sums;
    // This order has to match the labels ShownSums reads, since the two results are compared as
    // one joined text. The overflow comes last: item 4, with its one overflow line of 5, ends in
    // 5.00.
    for (const char* type : {"进货", "退货", "调拨", "报损", "报溢"}) {
        sum.bind(":time1", QStringLiteral("2026-01-01 00:00:00"));
        sum.bind(":time2", QStringLiteral("2026-01-01 23:59:59"));
        sum.bind(":xmbm", code);
        sum.bind(":djlx", QString::fromUtf8(type));
        sums << QString::number(FirstValue(sum), 'f', 2);
    }
    return sums.join(QLatin1Char(' '));
}

// The sums of the first item of a list laid out again: the window reads them
// as the grid makes the item current, and again as it shows its statistics.
QString RawSumsShown(RawDatabase& raw, const QString& code) {
    RawMovementSums(raw, code);
    return RawMovementSums(raw, code);
}

// What each benchmark here runs on: two copies filled alike, the module and windows on one, raw
// calls on the other. `ours` is a second connection to the file the module has open, used to stage
// lines and to read the expected figures. Members go in reverse order of declaration, so the
// connections end before the temporary folder is removed and the clock is put back last.
struct InventoryBench {
    DatasetClock clock;
    QTemporaryDir dir;
    TvexmorDMForm module;
    std::unique_ptr<RawDatabase> ours;
    std::unique_ptr<RawDatabase> yardstick;
    std::unique_ptr<TmainForm> console;
    std::unique_ptr<InventoryWindows> windows;

    InventoryBench() {
        const DatasetSpec sizes = DatasetSpec::BusyYear();
        const QString mine = CopyOfDataset(sizes, HistoryShape::Settled, dir.filePath("ours.cld"));
        const QString theirs =
            CopyOfDataset(sizes, HistoryShape::Settled, dir.filePath("yardstick.cld"));
        ours = std::make_unique<RawDatabase>(mine, kDatasetKey);
        yardstick = std::make_unique<RawDatabase>(theirs, kDatasetKey);
        // Both copies get the same history, and get it before the module opens its file, so
        // neither side starts with more rows than the other.
        AddStockHistory(*ours, sizes);
        AddStockHistory(*yardstick, sizes);
        module.open(mine, kDatasetKey);
        // The module pointer and the operator's name are global state, set before the console and
        // the windows are built and cleared in the destructor once those are gone.
        vexmorDMForm = &module;
        SetCurrentOperatorName(SuperUserName);
        console = std::make_unique<TmainForm>();
        windows = std::make_unique<InventoryWindows>(*console);
    }
    ~InventoryBench() {
        // The inventory windows were built on a reference to the console, so they go first.
        // Background work is stopped while the module still exists and its pointer is still set.
        windows.reset();
        console.reset();
        StopBackgroundWork();
        SetCurrentOperatorName(QString());
        vexmorDMForm = nullptr;
    }
};

// The five sums of the stock query's statistics line.
QString ShownSums(QWidget* window) {
    QStringList sums;
    // The labels are found by object name and the result is used without a test, so a label
    // renamed in the window must be renamed here as well.
    for (const char* label : {"Label16", "Label17", "Label18", "Label19", "Label20"}) {
        sums << window->findChild<QLabel*>(QString::fromLatin1(label))->text();
    }
    return sums.join(QLatin1Char(' '));
}

// Counts the rows of the grid's model, not those in view on the screen. The grid must exist under
// that name and have a model.
int GridRows(QWidget* window, const char* grid) {
    return window->findChild<QTableView*>(QString::fromLatin1(grid))->model()->rowCount();
}

// What the purchases of the day leave on a copy: the documents and their
// lines, and the stock of the goods and of the warehouses.
struct Purchases {
    qint64 documents = 0;
    qint64 lines = 0;
    double goodsStock = 0;
    double warehouseStock = 0;
};

Purchases PurchasesIn(RawDatabase& raw) {
    // The history's headers are dated 2025 and today's overflow lines have no header, so the first
    // count holds only purchases saved by the benchmark. The overflow lines share the time
    // 09:00:00 but not the type, which keeps them out of the second. total() gives 0 over no rows
    // where sum() would give null.
    return {raw.scalar(QStringLiteral(
                "select count(*) from [单据汇总] where [日期]='2026-01-01 00:00:00'")),
            raw.scalar(QStringLiteral("select count(*) from [单据明细] where [单据类型]='进货' and "
                                      "[时间]='2026-01-01 09:00:00'")),
            raw.real(QStringLiteral("select total([当前库存]) from [商品信息]")),
            raw.real(QStringLiteral("select total([数量]) from [商品库存]"))};
}

// One purchase of 500 lines more than `before`, the stock 3 up a line;
// `before` moves on to what the copy holds now.
QString ExpectOnePurchaseMore(RawDatabase& raw, Purchases& before) {
    // Compares with the state after the previous check, so any number of runs can follow each
    // other on one copy. The stock must rise by 3 × 500 = 1500 in both tables.
    const Purchases now = PurchasesIn(raw);
    const double moved = 3.0 * kPurchaseLines;
    const QString problem = FirstProblem(
        {ExpectCount(QStringLiteral("purchases"), now.documents, before.documents + 1),
         ExpectCount(QStringLiteral("purchase lines"), now.lines, before.lines + kPurchaseLines),
         ExpectAmount(QStringLiteral("goods in stock"), now.goodsStock, before.goodsStock + moved),
         ExpectAmount(QStringLiteral("goods in the warehouses"), now.warehouseStock,
                      before.warehouseStock + moved)});
    // Moves on even when a problem was found, so one bad run is not reported again by the next
    // check.
    before = now;
    return problem;
}

// Both sides on their own copy, their statements compared on a traced run.
void OnTheirCopies(InventoryBench& b, BesideYardstick& work) {
    work.oursConnection = ConnectionOf(b.module.mainADOC);
    work.yardstickConnection = ConnectionOf(*b.yardstick);
}

void BM_InventoryPurchase500Lines(benchmark::State& state) {
    InventoryBench b;
    // Each side has its own starting figures, taken before the first run, because each copy gains
    // a purchase with each of its own runs.
    Purchases mine = PurchasesIn(*b.ours);
    Purchases theirs = PurchasesIn(*b.yardstick);
    BesideYardstick work;
    work.prepareYardstick = [&] { StageLines(*b.yardstick); };
    work.yardstick = [&] { RawPurchase(*b.yardstick); };
    work.prepareOurs = [&] { StageLines(*b.ours); };
    // The same document that RawPurchase writes by hand: supplier, main warehouse, operator and
    // 3000 both due and settled. A value changed here must be changed there, or the two sides no
    // longer do the same work.
    work.ours = [&] {
        StockDocumentHeader h;
        h.date = kDatasetToday;
        h.counterparty = QStringLiteral("普通供货商");
        h.warehouse = kWarehouses[0];
        h.staff = SuperUserName;
        h.total = h.settled = 3000;
        SaveStockDocument(h);
    };
    work.checkOurs = [&] { return ExpectOnePurchaseMore(*b.ours, mine); };
    work.checkYardstick = [&] { return ExpectOnePurchaseMore(*b.yardstick, theirs); };
    OnTheirCopies(b, work);
    Measure(state, work);
}

// Ordered by item code, which is why the benchmarks can expect the sums of GoodsCode(0) for the
// first row.
const QString kAllStock = QStringLiteral(
    "select [项目编码],[项目名称],[单位],[当前库存],[单位成本],([当前库存]*[单位成本]) as "
    "[库存总额],"
    "[项目类别] from [商品信息] where [进货标记]<>0 order by [项目编码]");
// Gives the warehouse's own quantity under the name [当前库存], so the result has the same seven
// columns as kAllStock. It too is ordered by item code, so the first item stays the same from
// warehouse to warehouse.
const QString kWarehouseStock = QStringLiteral(
    "select [商品库存].[项目编码],[项目名称],[单位],[数量] as "
    "[当前库存],[单位成本],([数量]*[单位成本]) "
    "as [库存总额],[项目类别] from [商品库存],[商品信息] where "
    "[商品库存].[项目编码]=[商品信息].[项目编码] "
    "and [仓库名称]=:ckmc order by [商品库存].[项目编码]");

// The rows of a select, counted untimed.
qint64 CountOf(RawDatabase& raw, const QString& select, const QStringList& values = {}) {
    // Wrapping the select keeps its conditions and placeholders, so the expected count comes from
    // the very text the yardstick runs.
    return raw.scalar(QStringLiteral("select count(*) from (%1)").arg(select), values);
}

// A side's list and sums against the figures read from the copy.
QString ExpectListed(const QString& what, qint64 listed, qint64 wanted, const QString& sums,
                     const QString& wantedSums) {
    return FirstProblem({ExpectRows(what, listed, wanted),
                         ExpectText(QStringLiteral("sums of the first item"), sums, wantedSums)});
}

// The stock query's preparation: its two lists, all stock-kept goods and the
// sums of the first one.
void BM_InventoryStockQueryPrepared(benchmark::State& state) {
    InventoryBench b;
    TdqkccxForm* w = b.windows->DqkccxForm.get();
    // Read once before the runs, since preparing the window and listing goods leave the stock and
    // the movements as they are.
    const qint64 stockKept = CountOf(*b.ours, kAllStock);
    const QString sums = RawMovementSums(*b.ours, GoodsCode(0));
    QString theirs;
    qint64 listed = 0;
    BesideYardstick work;
    work.yardstick = [&] {
        // The names of the two choices, as text.
        b.yardstick->statement(QStringLiteral("select [仓库名称] from [仓库信息] order by rowid"))
            .readAll();
        b.yardstick->statement(QStringLiteral("select [商品类别] from [商品类别] order by rowid"))
            .readAll();
        // The timed work only stores its count and sums in locals; comparing them is left to
        // checkYardstick.
        listed = b.yardstick->holdAll(kAllStock);
        theirs = RawSumsShown(*b.yardstick, GoodsCode(0));
    };
    work.ours = [&] { w->Prepare(); };
    work.checkOurs = [&] {
        return ExpectListed(QStringLiteral("goods listed"), GridRows(w, "DBGrid1"), stockKept,
                            ShownSums(w), sums);
    };
    work.checkYardstick = [&] {
        return ExpectListed(QStringLiteral("goods read"), listed, stockKept, theirs, sums);
    };
    OnTheirCopies(b, work);
    Measure(state, work);
}

void BM_InventoryStockQueryRowClick(benchmark::State& state) {
    InventoryBench b;
    TdqkccxForm* w = b.windows->DqkccxForm.get();
    w->Prepare();
    auto* grid = w->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    int row = 0;
    QString code;
    QString theirs;
    // The sums of the item clicked, read from the copy.
    auto sumsOf = [&] { return RawMovementSums(*b.ours, code); };
    BesideYardstick work;
    work.prepareYardstick = [&] {
        // Steps 7 rows on and wraps at the end: 7, 14, up to 1995, then 2 in a list of 2 000. The
        // row differs from the one before, which matters because making the current row current
        // again would signal no change and the window would read nothing. Our side has no
        // preparation of its own and clicks the row chosen here, so this must run before it.
        row = (row + 7) % grid->model()->rowCount();
        // Column 0 of the list is the item code, which the yardstick needs to read the same item's
        // sums.
        code = grid->model()->index(row, 0).data().toString();
    };
    work.yardstick = [&] { theirs = RawMovementSums(*b.yardstick, code); };
    work.ours = [&] { grid->setCurrentIndex(grid->model()->index(row, 0)); };
    work.checkOurs = [&] {
        return ExpectText(QStringLiteral("sums shown"), ShownSums(w), sumsOf());
    };
    work.checkYardstick = [&] { return ExpectText(QStringLiteral("sums read"), theirs, sumsOf()); };
    OnTheirCopies(b, work);
    Measure(state, work);
}

void BM_InventoryStockQueryWarehouseSwitch(benchmark::State& state) {
    InventoryBench b;
    TdqkccxForm* w = b.windows->DqkccxForm.get();
    w->Prepare();
    auto* warehouse = w->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    // One expected text serves all five warehouses, because the sums of the movements are not
    // restricted by warehouse.
    const QString sums = RawMovementSums(*b.ours, GoodsCode(0));
    int index = 0;
    qint64 listed = 0;
    QString theirs;
    auto stocked = [&] { return CountOf(*b.ours, kWarehouseStock, {kWarehouses[index - 1]}); };
    BesideYardstick work;
    // Goes 1, 2, 3, 4, 5 and back to 1, passing over entry 0 of the combo box. The index starts at
    // 0, where kWarehouses[index - 1] would reach before the array, so this step has to come
    // before either side runs or checks.
    work.prepareYardstick = [&] { index = index % 5 + 1; };
    work.yardstick = [&] {
        listed = b.yardstick->holdAll(kWarehouseStock, {kWarehouses[index - 1]});
        theirs = RawSumsShown(*b.yardstick, GoodsCode(0));
    };
    work.prepareOurs = [&] {
        // With signals blocked, choosing the entry doesn't set off the window's reaction outside
        // the timing; the handler is then called directly, once, as the timed work.
        const QSignalBlocker quiet(warehouse);
        warehouse->setCurrentIndex(index);
    };
    work.ours = [&] { w->ComboBox1Change(); };
    work.checkOurs = [&] {
        return ExpectListed(QStringLiteral("goods listed"), GridRows(w, "DBGrid1"), stocked(),
                            ShownSums(w), sums);
    };
    work.checkYardstick = [&] {
        return ExpectListed(QStringLiteral("goods read"), listed, stocked(), theirs, sums);
    };
    OnTheirCopies(b, work);
    Measure(state, work);
}

const QString kAlarmGoods = QStringLiteral(
    "select [项目编码],[项目名称],[单位],[当前库存],[报警库存],[单位成本],"
    "([当前库存]*[单位成本]) as [库存总额],[项目类别] from [商品信息] where "
    "[进货标记]<>0 and [当前库存]<=[报警库存] order by [项目编码]");

void BM_InventoryAlarmTicked(benchmark::State& state) {
    InventoryBench b;
    // Every tenth item at or below its alarm level, the same on both sides.
    for (RawDatabase* raw : {b.ours.get(), b.yardstick.get()}) {
        // Setting the alarm level equal to the stock is enough, as the list takes goods at or
        // below it. Done before the window is prepared and before the expected count is read, so
        // both see it.
        raw->exec("update [商品信息] set [报警库存]=[当前库存] where rowid % 10 = 0");
    }
    TkcbjForm* w = b.windows->KcbjForm.get();
    w->Prepare();
    auto* box = w->findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    const qint64 alarmed = CountOf(*b.ours, kAlarmGoods);
    qint64 listed = 0;
    BesideYardstick work;
    work.yardstick = [&] { listed = b.yardstick->holdAll(kAlarmGoods); };
    work.prepareOurs = [&] {
        // The box has to be unticked before each run, because setChecked(true) on a ticked box
        // changes nothing and signals nothing. The blocker keeps that unticking from starting a
        // query of its own.
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    };
    work.ours = [&] { box->setChecked(true); };
    work.checkOurs = [&] {
        return ExpectRows(QStringLiteral("goods listed"), GridRows(w, "DBGrid1"), alarmed);
    };
    work.checkYardstick = [&] { return ExpectRows(QStringLiteral("goods read"), listed, alarmed); };
    OnTheirCopies(b, work);
    Measure(state, work);
}

void BM_InventoryDocumentQueryYear(benchmark::State& state) {
    InventoryBench b;
    TdjcxForm* w = b.windows->DjcxForm.get();
    w->Prepare();
    // The upper bound at midnight still takes in the last day, since AddStockHistory stores
    // document dates with 00:00:00.
    const QStringList year{QStringLiteral("2025-01-01 00:00:00"),
                           QStringLiteral("2025-12-31 00:00:00")};
    // The number AddStockHistory gives document 0, the earliest of the year, with 20 lines stored
    // under it. The second grid is expected to show the lines of this document after a query.
    const QStringList first{QStringLiteral("JH202501010000")};
    // The statements are taken from the module's own queries after Prepare, so the yardstick
    // follows the window when their text changes.
    const QString headersSql = b.module.ADOQ_djhz.sql();
    const QString linesSql = b.module.ADOQ_djhzmx.sql();
    const qint64 documents = CountOf(*b.ours, headersSql, year);
    const qint64 firstLines = CountOf(*b.ours, linesSql, first);
    qint64 headers = 0;
    qint64 lines = 0;
    BesideYardstick work;
    work.yardstick = [&] {
        headers = b.yardstick->holdAll(headersSql, year);
        lines = b.yardstick->holdAll(linesSql, first);
    };
    work.prepareOurs = [&] {
        // The dates are set again before each run, outside the timing, so BitBtn1Click starts from
        // the whole year each time.
        w->findChild<QDateEdit*>(QStringLiteral("DateEdit1"))->setDate(QDate(2025, 1, 1));
        w->findChild<QDateEdit*>(QStringLiteral("DateEdit2"))->setDate(QDate(2025, 12, 31));
    };
    work.ours = [&] { w->BitBtn1Click(); };
    auto expectRead = [&](qint64 gotDocuments, qint64 gotLines) {
        return FirstProblem(
            {ExpectRows(QStringLiteral("documents of the year"), gotDocuments, documents),
             ExpectRows(QStringLiteral("lines of the first"), gotLines, firstLines)});
    };
    work.checkOurs = [&] { return expectRead(GridRows(w, "DBGrid1"), GridRows(w, "DBGrid2")); };
    work.checkYardstick = [&] { return expectRead(headers, lines); };
    OnTheirCopies(b, work);
    Measure(state, work);
}

}  // namespace

// Each of these functions builds an InventoryBench of its own with fresh copies, so the purchases
// saved by one don't show up in the stock, the sums or the lists another one checks.
BENCHMARK(BM_InventoryPurchase500Lines)->Apply(Timed);
BENCHMARK(BM_InventoryStockQueryPrepared)->Apply(Timed);
BENCHMARK(BM_InventoryStockQueryRowClick)->Apply(Timed);
BENCHMARK(BM_InventoryStockQueryWarehouseSwitch)->Apply(Timed);
BENCHMARK(BM_InventoryAlarmTicked)->Apply(Timed);
BENCHMARK(BM_InventoryDocumentQueryYear)->Apply(Timed);
