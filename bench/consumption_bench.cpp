// The consumption window: opening it on 2 000 goods in 100 categories beside
// the same reads through raw sqlite3; one search keystroke over the goods it
// holds beside the same rows filtered in a plain Qt model (neither runs a
// statement); and booking a package of ten items with a technician and a
// timer on a year of data, beside the same statements through raw sqlite3 in
// one transaction. The statements are checked the same on a traced run, and
// each side checks what it listed or booked.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>
#include <utility>
#include <vector>

#include "bench/beside_yardstick.h"
#include "bench/dataset.h"
#include "bench/in_memory_grid.h"
#include "bench/raw_database.h"
#include "bench/raw_steps.h"
#include "core/current_operator.h"
#include "core/sentinels.h"
#include "db/data_module.h"
#include "frontdesk/consumption_slip.h"
#include "frontdesk/consumption_window.h"
#include "frontdesk/reservation_pick.h"
#include "frontdesk/technician_choice.h"
#include "platform/data/query.h"
#include "platform/data/sqlite.h"
#include "platform/ui/modal.h"

namespace {

// PackageSetup spells the same code out in its SQL, so the two must change together.
const QString kPackage = QStringLiteral("TP01");
// The booking check expects 11 new lines, these ten and the package's own, so a change here needs
// one there.
constexpr int kPackageItems = 10;
constexpr int kReminders = 60000;

// The technician choice confirmed at once with the timer set, for the
// first technician listed.
class ConfirmChoice : public ModalSeam {
  public:
    // Fills in the timer before pressing the button, so that the choice is confirmed with 30
    // minutes set. A window of any other class fails the cast and is left untouched.
    int show(QWidget* window) override {
        if (auto* choice = qobject_cast<TxzjsForm*>(window)) {
            choice->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(true);
            choice->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("30"));
            choice->BitBtn1Click();
        }
        return 0;
    }
};

// A copy of a data set, its window and the raw side on the same file.
struct ConsumptionOn {
    // Members are destroyed in reverse order, so the database connections declared below are gone
    // before the directory and the file in it are removed.
    QTemporaryDir dir;
    TvexmorDMForm module;
    std::unique_ptr<RawDatabase> raw;
    std::unique_ptr<TxzydbkForm> pick;
    std::unique_ptr<TxzjsForm> choice;
    std::unique_ptr<TxfdjreportForm> slip;
    std::unique_ptr<TzjxfForm> window;

    // The order matters: the setup is committed through the raw side before the module opens the
    // file, and vexmorDMForm points at the module before any form is created. The setup text is
    // needed only during this call.
    explicit ConsumptionOn(const DatasetSpec& sizes, const char* setup) {
        const QString path = CopyOfDataset(sizes, HistoryShape::Settled, dir.filePath("club.cld"));
        raw = std::make_unique<RawDatabase>(path, kDatasetKey);
        // Without an explicit transaction SQLite would commit each statement of the setup on its
        // own.
        raw->exec("begin");
        raw->exec(setup);
        raw->exec("commit");
        module.open(path, kDatasetKey);
        vexmorDMForm = &module;
        pick = std::make_unique<TxzydbkForm>();
        choice = std::make_unique<TxzjsForm>();
        slip = std::make_unique<TxfdjreportForm>();
        window = std::make_unique<TzjxfForm>();
        // The window gets plain pointers to the three forms; this struct goes on owning them.
        window->XzjsForm = choice.get();
        window->XzydbkForm = pick.get();
        window->XfdjreportForm = slip.get();
    }
    // The window goes first because it points at the other forms, and vexmorDMForm is cleared only
    // after it, the choice and the pick are gone.
    ~ConsumptionOn() {
        window.reset();
        choice.reset();
        pick.reset();
        vexmorDMForm = nullptr;
    }
};

// 100 categories, the goods spread over them.
const char* kCategories =
    "insert into [商品类别] ([商品类别],[是否需要服务生提供服务]) "
    "with recursive n(i) as (select 0 union all select i+1 from n where i<99) "
    "select '类别'||i,'不需要' from n;"
    "update [商品信息] set [项目类别]='类别'||(rowid%100) where [项目编码] like 'G%';";

// The column order matters: the search benchmark filters on positions 0 and 2 of this select.
const QString kGoods = QStringLiteral(
    "select [项目编码],[项目类别],[项目名称],[预设单价] as [单价],[当前库存] from [商品信息] "
    "order by [项目编码]");
// The unary plus keeps SQLite from using an index on [手牌号], so the lines are looked up by bill
// number and then filtered by wristband.
const QString kLines = QStringLiteral(
    "select [编号],[手牌号],[项目编码],[消费项目],[项目单价] as [单价],[打折比例],[消费数量] as "
    "[数量],[消费金额] as [金额],[消费时间],[服务生],[记帐人],[计费方式] from [顾客消费] where "
    "[帐单号]=:zdh and +[手牌号]=:sph");

// Returns null when the window has no table view of that object name; the callers use the result
// without a test.
QTableView* Grid(TzjxfForm& window, const char* name) {
    return window.findChild<QTableView*>(QString::fromUtf8(name));
}

// Measures PrepareFor, which fills a window that already exists; building the forms happens before
// the timing starts.
void BM_ConsumptionWindowOpens_2000Goods(benchmark::State& state) {
    SetCurrentOperatorName(SuperUserName);
    DatasetSpec sizes = DatasetSpec::Day();
    sizes.goods = 2000;
    ConsumptionOn side(sizes, kCategories);
    RawDatabase& raw = *side.raw;
    // Counted in the file rather than taken as 2000, so goods beyond those asked for are expected
    // in the list too.
    const qint64 goods = raw.scalar(QStringLiteral("select count(*) from [商品信息]"));
    const QString wristband = WristbandNumber(0);
    // The yardstick sets this and the check of the window compares with it, so the yardstick has
    // to run before that check. Until then -1 matches no row count.
    qint64 listed = -1;
    qint64 lines = -1;
    BesideYardstick work;
    work.ours = [&] { side.window->PrepareFor(wristband); };
    // The window's reads: the goods, the categories and the goods of the
    // tree, the wristband's bill and its lines, and the new-consumption
    // scratch table emptied.
    work.yardstick = [&] {
        listed = raw.statement(kGoods).holdAll();
        // The tree reads every cell of its two selects.
        raw.statement(QStringLiteral("select [商品类别] from [商品类别] order by rowid")).readAll();
        raw.statement(QStringLiteral("select [项目编码],[项目名称],[预设单价],[项目类别] from "
                                     "[商品信息] order by rowid"))
            .readAll();
        // Without an open bill the number stays empty. If the select below then finds nothing,
        // lines is 0 and the yardstick's check reports it.
        RawStatement& bill = raw.statement(QStringLiteral(
            "select [帐单号] from [顾客开单] where [手牌号]=:sph order by rowid limit 1"));
        bill.bind(":sph", wristband);
        const QString number = bill.next() ? bill.text(0) : QString();
        bill.reset();
        RawStatement& billLines = raw.statement(kLines);
        billLines.bind(":zdh", number);
        billLines.bind(":sph", wristband);
        lines = billLines.holdAll();
        // Run even when the table is already empty, as the statement itself is part of the work
        // compared.
        raw.statement(QStringLiteral("delete from [新增消费]")).run();
    };
    // Both connections are handed over for the comparison of statements, so a statement changed in
    // the window's opening has to be changed in the yardstick as well.
    work.oursConnection = ConnectionOf(side.module.mainADOC);
    work.yardstickConnection = ConnectionOf(raw);
    work.checkOurs = [&] {
        return FirstProblem(
            {ExpectCount(QStringLiteral("goods listed"),
                         Grid(*side.window, "DBGrid1")->model()->rowCount(), goods),
             ExpectCount(QStringLiteral("lines listed"),
                         Grid(*side.window, "DBGrid2")->model()->rowCount(), lines)});
    };
    // A count of 0 lines would let both sides agree on an empty bill, so at least one line is
    // required.
    work.checkYardstick = [&] {
        return FirstProblem({ExpectCount(QStringLiteral("goods read"), listed, goods),
                             lines > 0 ? QString() : QStringLiteral("no line of the bill read")});
    };
    Measure(state, work);
    SetCurrentOperatorName(QString());
}

// One keystroke over the goods the window holds: ours filters its list in
// memory, the yardstick the same rows held by a plain Qt model.
void BM_ConsumptionSearchKeystroke_2000Goods(benchmark::State& state) {
    SetCurrentOperatorName(SuperUserName);
    DatasetSpec sizes = DatasetSpec::Day();
    sizes.goods = 2000;
    ConsumptionOn side(sizes, kCategories);
    // Loads the goods before the timing starts, so that a run measures the filtering alone.
    side.window->PrepareFor(WristbandNumber(0));
    auto* search = side.window->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    // Reads the rows once from the same select as the window's list; filtering then works on this
    // copy.
    InMemoryGrid held(side.raw->statement(kGoods), {0, 2});  // [项目编码], [项目名称]
    // The expected count comes from SQL: the typed text anywhere in the code or the name, which is
    // what both filters have to show.
    const qint64 matching = side.raw->scalar(
        QStringLiteral("select count(*) from [商品信息] where [项目编码] like '%G01%' or "
                       "[项目名称] like '%G01%'"));
    BesideYardstick work;
    // Puts the text back before each run, so that a run is the one step from "G0" to "G01".
    // Setting a line edit to the text it already holds signals no change, and from the second run
    // on nothing would be filtered.
    work.prepareOurs = [&] { search->setText(QStringLiteral("G0")); };
    work.ours = [&] { search->setText(QStringLiteral("G01")); };
    work.prepareYardstick = [&] { held.filter(QStringLiteral("G0")); };
    work.yardstick = [&] { held.filter(QStringLiteral("G01")); };
    // Neither side runs a statement.
    work.oursConnection = ConnectionOf(side.module.mainADOC);
    work.yardstickConnection = ConnectionOf(*side.raw);
    work.checkOurs = [&] {
        return ExpectCount(QStringLiteral("goods shown"),
                           Grid(*side.window, "DBGrid1")->model()->rowCount(), matching);
    };
    work.checkYardstick = [&] {
        return ExpectCount(QStringLiteral("goods shown"), held.shown(), matching);
    };
    Measure(state, work);
    SetCurrentOperatorName(QString());
}

// A package of ten items that needs a technician, the technician free and
// on shift all day, continuous service on, and a year of reminders.
QString PackageSetup() {
    // The reminders are numbered from 0 to the %1 filled in below, so 59999 gives 60000 rows. They
    // carry [提醒标志] 1, while the booking adds its own with 0. The shift from 00:00:00 to 23:59:59
    // keeps the technicians available at whatever hour the benchmark runs.
    QString sql =
        QStringLiteral(
            "insert into [商品类别] ([商品类别],[是否需要服务生提供服务]) "
            "values('套票服务','需要');"
            "insert into [商品信息] ([项目编码],[项目类别],[项目名称],[预设单价]) "
            "values('TP01','套票','足浴套票',198);"
            "update [商品类别] set [是否需要服务生提供服务]='需要' where [商品类别]='套票';"
            "update [技师状态] set [启用状态]=1,[连续服务]=1;"
            "update [技师] set [当前状态]='闲',[起始时间]='00:00:00',[终止时间]='23:59:59';"
            "insert into [提成设置] "
            "([项目类别],[项目编码],[技师类型],[轮单提成],[点单提成],[提成类别]) "
            "values('套票','TP01','',10,15,1);"
            "insert into [技师提醒] "
            "([详细时间],[提醒时间],[提醒内容],[提醒技师],[包间名称],[包间编号],"
            "[消费编号],[提醒标志]) with recursive n(i) as (select 0 union all select i+1 from n "
            "where "
            "i<%1) select '2025-06-01 12:00:00','12:00:00','提醒'||i,'J001','','',i,1 from n;")
            .arg(kReminders - 1);
    // One arg call fills every %1 in the text: for i = 3 it adds item P3 with the name 套票项目3.
    for (int i = 0; i < kPackageItems; ++i) {
        sql += QStringLiteral(
                   "insert into [套票商品] ([套票编号],[项目编号],[项目名称]) "
                   "values('TP01','P%1','套票项目%1');")
                   .arg(i);
    }
    return sql;
}

// Selects the package once, then books it again in each run on the same bill. The bill therefore
// grows by 11 lines a booking, and both sides recount and reread the same growing bill.
void BM_ConsumptionPackageWithTechnician_Year(benchmark::State& state) {
    SetCurrentOperatorName(SuperUserName);
    DatasetSpec sizes = DatasetSpec::Year();
    sizes.commissions = 100000;
    // Kept in a variable because the constructor takes a pointer into these bytes.
    const QByteArray setup = PackageSetup().toUtf8();
    ConsumptionOn side(sizes, setup.constData());
    ConfirmChoice confirm;
    // Installed before the first booking, so that the technician choice is answered without an
    // operator. The previous seam is kept to be put back at the end.
    ModalSeam* previous = SetModalSeam(&confirm);
    const QString wristband = WristbandNumber(0);
    side.window->PrepareFor(wristband);
    const QString bill = side.window->BillNumber;
    auto* grid = side.window->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    // Searching for the package's code first brings it to the top, so that row 0 clicked below is
    // the package and not some other item.
    side.window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(kPackage);
    side.window->DBGrid1CellClick(grid->model()->index(0, 0));

    RawDatabase& raw = *side.raw;
    const QString booked = QStringLiteral(
                               "select count(*) from [顾客消费] where [帐单号]='%1' and "
                               "[手牌号]='%2'")
                               .arg(bill, wristband);
    const QString commissions =
        QStringLiteral("select count(*) from [员工提成] where [帐单号]='%1'").arg(bill);
    // Starting counts; the check moves them forward after each booking.
    qint64 lines = raw.scalar(booked);
    qint64 commissionRows = raw.scalar(commissions);
    // Each booking adds the package's line and its ten items, and one
    // commission row; both sides book on the same file.
    auto checkBooked = [&] {
        // With 4 lines on the bill before a booking, 15 are expected after it. More than one
        // booking between two checks would fail here.
        const QString problem =
            FirstProblem({ExpectCount(QStringLiteral("lines"), raw.scalar(booked), lines + 11),
                          ExpectCount(QStringLiteral("commission rows"), raw.scalar(commissions),
                                      commissionRows + 1)});
        // Moved to the counts found, even after a mismatch, so that one wrong booking doesn't make
        // the later checks fail as well.
        lines = raw.scalar(booked);
        commissionRows = raw.scalar(commissions);
        return problem;
    };
    // Returns the first row as texts, or an empty list when there is none. Callers read it with
    // value(), which gives an empty text for a missing cell instead of failing. The reset lets the
    // statement be bound again in the next run.
    auto first = [](RawStatement& select) {
        QStringList row;
        if (select.next()) {
            for (int c = 0; c < sqlite3_column_count(select.get()); ++c) row << select.text(c);
        }
        select.reset();
        return row;
    };
    // The amount equals the price, as for a quantity of one. Returns the number of the new line,
    // which the reminder and the commission refer to.
    auto bookLine = [&](const QString& code, const QString& item, double price,
                        const QString& waiter) {
        return RawInsertConsumptionLine(raw, {.bill = bill,
                                              .wristband = wristband,
                                              .code = code,
                                              .item = item,
                                              .price = price,
                                              .amount = price,
                                              .waiter = waiter});
    };

    BesideYardstick work;
    work.ours = [&] { side.window->BitBtn1Click(); };
    // The booking's statements as the program runs them, in one transaction.
    work.yardstick = [&] {
        // One transaction for the whole booking, so its writes share a single commit.
        raw.exec("begin");
        RawStatement& item = raw.statement(QStringLiteral(
            "select [项目类别],[计费方式] from [商品信息] where [项目编码]=:xmbm order by rowid "
            "limit 1"));
        item.bind(":xmbm", kPackage);
        const QString category = first(item).value(0);
        RawStatement& needs = raw.statement(QStringLiteral(
            "select [是否需要服务生提供服务] from [商品类别] where [商品类别]=:splb order by "
            "rowid limit 1"));
        needs.bind(":splb", category);
        // The row isn't used further; it is read because the booking asks this question too. The
        // same goes for the room type below.
        first(needs);
        RawStatement& room = raw.statement(
            QStringLiteral("select [最低消费],[免门票] from [房间类型] where [项目名称]=:xmmc and "
                           "[项目类型]='区域类' order by rowid limit 1"));
        room.bind(":xmmc", category);
        first(room);
        // Drops the date and keeps "hh:mm:ss", the form in which the shift times are stored, so
        // they compare as texts.
        const QString now = RawNow().mid(11);
        // Filters on shift times alone, so the technician left busy by an earlier run is still
        // listed.
        RawStatement& onShift = raw.statement(
            QStringLiteral("select [编号],[姓名],[性别],[当前状态],[技师类型] from [技师] where "
                           "[起始时间]<=:time1 and [终止时间]>=:time2"));
        onShift.bind(":time1", now);
        onShift.bind(":time2", now);
        onShift.holdAll();
        first(raw.statement(
            QStringLiteral("select [启用状态],[连续服务] from [技师状态] order by rowid limit 1")));
        RawStatement& technician = raw.statement(QStringLiteral(
            "select [编号],[姓名],[技师类型],[当前状态],[当前服务对象] from [技师] where "
            "[编号]=:bh"));
        technician.bind(":bh", TechnicianNumber(0));
        const QStringList chosen = first(technician);
        RawStatement& contents = raw.statement(QStringLiteral(
            "select [项目编号],[项目名称] from [套票商品] where [套票编号]=:tpbh order by rowid"));
        contents.bind(":tpbh", kPackage);
        // The items are read to the end before the first insert, so no select is open while the
        // lines are written.
        std::vector<std::pair<QString, QString>> items;
        while (contents.next()) items.emplace_back(contents.text(0), contents.text(1));
        // The items go in at price 0 and the package's line carries the whole 198, so a booking
        // raises the bill by 198 and not more. The package is booked last and its line number is
        // the one kept.
        for (const auto& [code, name] : items) bookLine(code, name, 0, QStringLiteral("*"));
        const qint64 lineId = bookLine(kPackage, QStringLiteral("足浴套票"), 198, chosen.value(1));
        RawStatement& unit = raw.statement(
            QStringLiteral("select [名称] from [手牌房间] where [编号]=:bh order by [编号]"));
        unit.bind(":bh", wristband);
        const QString unitName = first(unit).value(0);
        RawStatement& reminder = raw.statement(QStringLiteral(
            "insert into [技师提醒] ([详细时间],[提醒时间],[提醒内容],[提醒技师],[包间名称],"
            "[包间编号],[消费编号],[提醒标志]) values(:xxsj,:txsj,:txnr,:txjs,:bjmc,:bjbh,:xfbh,"
            ":txbz)"));
        // 30 * 60 = 1800 seconds, the same 30 minutes that ConfirmChoice enters; change both
        // together.
        const QDateTime due = QDateTime::currentDateTime().addSecs(30 * 60);
        reminder.bind(":xxsj", RawStored(due));
        reminder.bind(":txsj", due.toString(QStringLiteral("hh:mm:ss")));
        reminder.bind(":txnr", wristband + QStringLiteral("的足浴套票服务时间到了"));
        reminder.bind(":txjs", TechnicianNumber(0));
        reminder.bind(":bjmc", unitName);
        reminder.bind(":bjbh", wristband);
        reminder.bindInteger(":xfbh", lineId);
        reminder.bindInteger(":txbz", 0);
        reminder.run();
        // The rule is chosen by category, item and technician type together. The seeded rule gives
        // the row 10, 15, 1.
        RawStatement& rule = raw.statement(QStringLiteral(
            "select [轮单提成],[点单提成],[提成类别] from [提成设置] where [项目类别]=:xmlb and "
            "[项目编码]=:xmbm and [技师类型]=:jslx order by rowid limit 1"));
        rule.bind(":xmlb", category);
        rule.bind(":xmbm", kPackage);
        rule.bind(":jslx", chosen.value(2));
        const QStringList rates = first(rule);
        RawStatement& commission = raw.statement(QStringLiteral(
            "insert into [员工提成] ([技师编号],[技师姓名],[服务项目],[提成比例],[数量],[消费金额],"
            "[打折比例],[提成类型],[提成类别],[手牌号],[帐单号],[服务时间],[标记编号]) "
            "values(:jsbh,:jsxm,:fwxm,:tcbl,:sl,:xfje,:dzbl,:tclx,:tclb,:sph,:zdh,:fwsj,:bjbh)"));
        commission.bind(":jsbh", TechnicianNumber(0));
        commission.bind(":jsxm", chosen.value(1));
        commission.bind(":fwxm", QStringLiteral("足浴套票"));
        // Takes the first rate, 10 from the seeded rule, since the booking is entered as 轮单; the
        // second rate, 15, belongs to 点单. Without a matching rule the text is empty and the rate
        // becomes 0.
        commission.bind(":tcbl", rates.value(0).toDouble());
        commission.bind(":sl", 1.0);
        commission.bind(":xfje", 198.0);
        commission.bind(":dzbl", 1.0);
        commission.bind(":tclx", QStringLiteral("轮单"));
        commission.bindInteger(":tclb", rates.value(2).toInt());
        commission.bind(":sph", wristband);
        commission.bind(":zdh", bill);
        commission.bind(":fwsj", RawNow());
        commission.bindInteger(":bjbh", lineId);
        commission.run();
        RawStatement& busy = raw.statement(QStringLiteral(
            "update [技师] set [当前状态]=:dqzt,[当前服务对象]=:fwdx where [编号]=:bh"));
        busy.bind(":dqzt", QStringLiteral("忙"));
        busy.bind(":fwdx",
                  QStringLiteral("正在为") + wristband + QStringLiteral(":做足浴套票服务"));
        busy.bind(":bh", TechnicianNumber(0));
        busy.run();
        // Only the package gets a row here, none of its ten items.
        RawStatement& added = raw.statement(QStringLiteral(
            "insert into [新增消费] ([帐单号],[手牌号],[消费项目],[单价],[数量],[金额],[服务生],"
            "[消费时间],[记帐人]) values(:zdh,:sph,:xfxm,:dj,:sl,:je,:fws,:xfsj,:jzr)"));
        added.bind(":zdh", bill);
        added.bind(":sph", wristband);
        added.bind(":xfxm", QStringLiteral("足浴套票"));
        added.bind(":dj", 198.0);
        added.bind(":sl", 1.0);
        added.bind(":je", 198.0);
        added.bind(":fws", QStringLiteral("*"));
        added.bind(":xfsj", RawNow());
        added.bind(":jzr", QStringLiteral("超级用户"));
        added.run();
        // Recounts the whole bill instead of adding 198, and sees the lines just inserted because
        // it runs in the same transaction. Each named parameter stands in two places and is bound
        // once.
        RawStatement& total = raw.statement(QStringLiteral(
            "update [顾客开单] set [消费金额]=coalesce((select sum([消费金额]) from [顾客消费] "
            "where [帐单号]=:zdh and [手牌号]=:sph),0) where [帐单号]=:zdh and [手牌号]=:sph"));
        total.bind(":zdh", bill);
        total.bind(":sph", wristband);
        total.run();
        raw.exec("commit");
        // Read after the commit, as the list is shown again with the new lines.
        RawStatement& reread = raw.statement(kLines);
        reread.bind(":zdh", bill);
        reread.bind(":sph", wristband);
        reread.holdAll();
    };
    work.oursConnection = ConnectionOf(side.module.mainADOC);
    work.yardstickConnection = ConnectionOf(raw);
    // One check serves both sides, because both book on the same bill and share the running
    // counts.
    work.checkOurs = checkBooked;
    work.checkYardstick = checkBooked;
    Measure(state, work);
    // The seam points at a local object, so it has to be replaced before this function returns.
    SetModalSeam(previous);
    SetCurrentOperatorName(QString());
}

}  // namespace

BENCHMARK(BM_ConsumptionWindowOpens_2000Goods)->Apply(Timed);
BENCHMARK(BM_ConsumptionSearchKeystroke_2000Goods)->Apply(Timed);
BENCHMARK(BM_ConsumptionPackageWithTechnician_Year)->Apply(Timed);
