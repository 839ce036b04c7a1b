// The consumption window: opening it on 2 000 goods in 100 categories and
// one search keystroke over them, beside raw reads of the same rows; and
// booking a package of ten items with a technician and a timer on a year of
// data, beside the same statements through raw sqlite3 in one transaction.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "bench/beside_yardstick.h"
#include "bench/dataset.h"
#include "bench/raw_database.h"
#include "core/current_operator.h"
#include "core/sentinels.h"
#include "db/data_module.h"
#include "frontdesk/consumption_slip.h"
#include "frontdesk/consumption_window.h"
#include "frontdesk/reservation_pick.h"
#include "frontdesk/technician_choice.h"
#include "platform/data/query.h"
#include "platform/ui/modal.h"

namespace {

const QString kPackage = QStringLiteral("TP01");
constexpr int kPackageItems = 10;
constexpr int kReminders = 60000;

// The technician choice confirmed at once with the timer set, for the
// first technician listed.
class ConfirmChoice : public ModalSeam {
  public:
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
    QTemporaryDir dir;
    TvexmorDMForm module;
    std::unique_ptr<RawDatabase> raw;
    std::unique_ptr<TxzydbkForm> pick;
    std::unique_ptr<TxzjsForm> choice;
    std::unique_ptr<TxfdjreportForm> slip;
    std::unique_ptr<TzjxfForm> window;

    explicit ConsumptionOn(const DatasetSpec& sizes, const char* setup) {
        const QString path = CopyOfDataset(sizes, HistoryShape::Settled, dir.filePath("club.cld"));
        raw = std::make_unique<RawDatabase>(path, kDatasetKey);
        raw->exec("begin");
        raw->exec(setup);
        raw->exec("commit");
        module.open(path, kDatasetKey);
        vexmorDMForm = &module;
        pick = std::make_unique<TxzydbkForm>();
        choice = std::make_unique<TxzjsForm>();
        slip = std::make_unique<TxfdjreportForm>();
        window = std::make_unique<TzjxfForm>();
        window->XzjsForm = choice.get();
        window->XzydbkForm = pick.get();
        window->XfdjreportForm = slip.get();
    }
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

void BM_ConsumptionWindowOpens_2000Goods(benchmark::State& state) {
    SetCurrentOperatorName(SuperUserName);
    DatasetSpec sizes = DatasetSpec::Day();
    sizes.goods = 2000;
    ConsumptionOn side(sizes, kCategories);
    RawStatement goods(*side.raw,
                       "select [项目编码],[项目类别],[项目名称],[预设单价] as [单价],"
                       "[当前库存] from [商品信息] order by [项目编码]");
    RawStatement categories(*side.raw, "select [商品类别] from [商品类别] order by rowid");
    RawStatement leaves(*side.raw,
                        "select [项目编码],[项目名称],[预设单价],[项目类别] from "
                        "[商品信息] order by rowid");
    BesideYardstick work;
    work.ours = [&] { side.window->PrepareFor(WristbandNumber(0)); };
    work.yardstick = [&] {
        goods.readAll();
        categories.readAll();
        leaves.readAll();
    };
    Measure(state, work);
    SetCurrentOperatorName(QString());
}

void BM_ConsumptionSearchKeystroke_2000Goods(benchmark::State& state) {
    SetCurrentOperatorName(SuperUserName);
    DatasetSpec sizes = DatasetSpec::Day();
    sizes.goods = 2000;
    ConsumptionOn side(sizes, kCategories);
    side.window->PrepareFor(WristbandNumber(0));
    auto* search = side.window->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    RawStatement filtered(*side.raw,
                          "select [项目编码],[项目类别],[项目名称],[预设单价] as [单价],[当前库存] "
                          "from [商品信息] where instr([项目编码],'G01')>0 or "
                          "instr([项目名称],'G01')>0 order by [项目编码]");
    BesideYardstick work;
    work.prepareOurs = [&] { search->setText(QStringLiteral("G0")); };
    work.ours = [&] { search->setText(QStringLiteral("G01")); };
    work.yardstick = [&] { filtered.readAll(); };
    Measure(state, work);
    SetCurrentOperatorName(QString());
}

// A package of ten items that needs a technician, the technician free and
// on shift all day, continuous service on, and a year of reminders.
QString PackageSetup() {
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
    for (int i = 0; i < kPackageItems; ++i) {
        sql += QStringLiteral(
                   "insert into [套票商品] ([套票编号],[项目编号],[项目名称]) "
                   "values('TP01','P%1','套票项目%1');")
                   .arg(i);
    }
    return sql;
}

void BM_ConsumptionPackageWithTechnician_Year(benchmark::State& state) {
    SetCurrentOperatorName(SuperUserName);
    DatasetSpec sizes = DatasetSpec::Year();
    sizes.commissions = 100000;
    const QByteArray setup = PackageSetup().toUtf8();
    ConsumptionOn side(sizes, setup.constData());
    ConfirmChoice confirm;
    ModalSeam* previous = SetModalSeam(&confirm);
    const QString wristband = WristbandNumber(0);
    side.window->PrepareFor(wristband);
    const QString bill = side.window->BillNumber;
    auto* grid = side.window->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    side.window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(kPackage);
    side.window->DBGrid1CellClick(grid->model()->index(0, 0));

    RawDatabase& raw = *side.raw;
    RawStatement item(raw, "select [项目类别],[计费方式] from [商品信息] where [项目编码]=?");
    RawStatement category(raw,
                          "select [是否需要服务生提供服务] from [商品类别] where [商品类别]=?");
    RawStatement room(raw,
                      "select [最低消费],[免门票] from [房间类型] where [项目名称]=? and "
                      "[项目类型]='区域类'");
    RawStatement onShift(raw,
                         "select [编号],[姓名],[性别],[当前状态],[技师类型] from [技师] where "
                         "[起始时间]<=? and [终止时间]>=?");
    RawStatement settings(raw, "select [启用状态],[连续服务] from [技师状态]");
    RawStatement technician(raw,
                            "select [编号],[姓名],[技师类型],[当前状态],[当前服务对象] from "
                            "[技师] where [编号]='J001'");
    RawStatement contents(raw, "select [项目编号],[项目名称] from [套票商品] where [套票编号]=?");
    const char* line =
        "insert into [顾客消费] ([帐单号],[手牌号],[项目编码],[消费项目],[项目单价],[打折比例],"
        "[消费数量],[消费金额],[消费时间],[服务生],[记帐人],[计费方式]) values(?,?,?,?,0,1,1,0,"
        "'2026-01-01 12:00:00','*','超级用户','')";
    RawStatement contentLine(raw, line);
    RawStatement packageLine(
        raw,
        "insert into [顾客消费] ([帐单号],[手牌号],[项目编码],[消费项目],[项目单价],[打折比例],"
        "[消费数量],[消费金额],[消费时间],[服务生],[记帐人],[计费方式]) "
        "values(?,?,'TP01','足浴套票',"
        "198,1,1,198,'2026-01-01 12:00:00','技师','超级用户','')");
    RawStatement reminder(raw,
                          "insert into [技师提醒] ([详细时间],[提醒时间],[提醒内容],[提醒技师],"
                          "[包间名称],[包间编号],[消费编号],[提醒标志]) values('2026-01-01 "
                          "12:30:00','12:30:00','x','J001','','足浴套',last_insert_rowid(),0)");
    RawStatement unit(raw, "select [名称] from [手牌房间] where [编号]='足浴套'");
    RawStatement rule(raw,
                      "select [轮单提成],[点单提成],[提成类别] from [提成设置] where "
                      "[项目类别]='套票' and [项目编码]='TP01' and [技师类型]=''");
    RawStatement commission(
        raw,
        "insert into [员工提成] ([技师编号],[技师姓名],[服务项目],[提成比例],[数量],[消费金额],"
        "[打折比例],[提成类型],[提成类别],[手牌号],[帐单号],[服务时间],[标记编号]) values('J001',"
        "'技师','足浴套票',10,1,198,1,'轮单',1,?,?,'2026-01-01 12:00:00',1)");
    RawStatement busy(raw,
                      "update [技师] set [当前状态]='忙',[当前服务对象]=? where [编号]='J001'");
    RawStatement booked(raw,
                        "insert into [新增消费] ([帐单号],[手牌号],[消费项目],[单价],[数量],"
                        "[金额],[服务生],[消费时间],[记帐人]) values(?,?,'足浴套票',198,1,198,"
                        "'*','2026-01-01 12:00:00','超级用户')");
    RawStatement total(raw,
                       "update [顾客开单] set [消费金额]=coalesce((select sum([消费金额]) "
                       "from [顾客消费] where [帐单号]=?1 and [手牌号]=?2),0) where "
                       "[帐单号]=?1 and [手牌号]=?2");
    RawStatement lines(raw, "select * from [顾客消费] where [帐单号]=? and [手牌号]=?");

    BesideYardstick work;
    work.ours = [&] { side.window->BitBtn1Click(); };
    work.yardstick = [&] {
        raw.exec("begin");
        item.bindText(1, kPackage);
        item.readAll();
        category.bindText(1, QStringLiteral("套票"));
        category.readAll();
        room.bindText(1, QStringLiteral("套票"));
        room.readAll();
        onShift.bindText(1, QStringLiteral("12:00:00"));
        onShift.bindText(2, QStringLiteral("12:00:00"));
        onShift.readAll();
        settings.readAll();
        technician.readAll();
        contents.bindText(1, kPackage);
        contents.readAll();
        for (int i = 0; i < kPackageItems; ++i) {
            contentLine.bindText(1, bill);
            contentLine.bindText(2, wristband);
            contentLine.bindText(3, QStringLiteral("P%1").arg(i));
            contentLine.bindText(4, QStringLiteral("套票项目%1").arg(i));
            contentLine.run();
        }
        packageLine.bindText(1, bill);
        packageLine.bindText(2, wristband);
        packageLine.run();
        unit.readAll();
        reminder.run();
        rule.readAll();
        commission.bindText(1, wristband);
        commission.bindText(2, bill);
        commission.run();
        busy.bindText(1, QStringLiteral("正在为") + wristband + QStringLiteral(":做足浴套票服务"));
        busy.run();
        booked.bindText(1, bill);
        booked.bindText(2, wristband);
        booked.run();
        total.bindText(1, bill);
        total.bindText(2, wristband);
        total.run();
        raw.exec("commit");
        lines.bindText(1, bill);
        lines.bindText(2, wristband);
        lines.readAll();
    };
    Measure(state, work);
    SetModalSeam(previous);
    SetCurrentOperatorName(QString());
}

}  // namespace

BENCHMARK(BM_ConsumptionWindowOpens_2000Goods)->Apply(Timed);
BENCHMARK(BM_ConsumptionSearchKeystroke_2000Goods)->Apply(Timed);
BENCHMARK(BM_ConsumptionPackageWithTechnician_Year)->Apply(Timed);
