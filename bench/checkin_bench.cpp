// A guest registration save of 30 wristbands on a year of data (each with its
// ticket, minimum charge and time-fee line), beside the same statements
// through raw sqlite3 in one transaction.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "bench/beside_yardstick.h"
#include "bench/dataset.h"
#include "bench/raw_database.h"
#include "core/current_operator.h"
#include "core/sentinels.h"
#include "db/data_module.h"
#include "frontdesk/guest_registration.h"
#include "platform/data/query.h"
#include "platform/data/sqlite.h"

namespace {

constexpr int kParty = 30;
constexpr int kFirstFree = 100;  // the data set's open bills hold the wristbands before it

// History on 500 units: 300 wristbands and 200 rooms.
DatasetSpec CheckInSpec(DatasetSpec sizes) {
    sizes.wristbands = 300;
    sizes.rooms = 200;
    sizes.openBills = kFirstFree;
    sizes.openLines = 700;
    return sizes;
}

QString Party(int i) { return WristbandNumber(kFirstFree + i); }

struct Bench {
    QTemporaryDir dir;
    QString path;
    TvexmorDMForm module;
    std::unique_ptr<RawDatabase> raw;
    std::unique_ptr<TlbdjForm> form;
    QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

    explicit Bench(const DatasetSpec& sizes) {
        path = CopyOfDataset(CheckInSpec(sizes), HistoryShape::Settled, dir.filePath("club.cld"));
        raw = std::make_unique<RawDatabase>(path, kDatasetKey);
        // Every wristband type has a minimum charge and a billing mode, and the
        // ticket a price: three lines per wristband.
        raw->exec(
            "update [房间类型] set [最低消费]=50,[计费方式]=(select [包厢计费类型] from [钟点计费] "
            "order by rowid limit 1) where [项目类型]='手牌类'");
        raw->exec("delete from [商品信息] where [项目编码]='001'");
        raw->exec(
            "insert into [商品信息] "
            "([项目编码],[项目类别],[项目名称],[单位],[计费方式],[预设单价]) "
            "values('001','基础类','门票','张','预设单价',20)");
        module.open(path, kDatasetKey);
        vexmorDMForm = &module;
        form = std::make_unique<TlbdjForm>();
        form->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(false);
    }
    ~Bench() {
        form.reset();
        vexmorDMForm = nullptr;
    }

    // Today's bills gone and the party's wristbands free again.
    void reset() {
        RawStatement bills(*raw, QStringLiteral("delete from [顾客开单] where [帐单号] like ?"));
        bills.bindText(1, QStringLiteral("KD") + QDate::currentDate().toString("yyyyMMdd") + "%");
        bills.run();
        RawStatement lines(*raw, QStringLiteral("delete from [顾客消费] where [帐单号] like ?"));
        lines.bindText(1, QStringLiteral("KD") + QDate::currentDate().toString("yyyyMMdd") + "%");
        lines.run();
        RawStatement numbers(*raw, QStringLiteral("delete from [开单帐号] where [开单日期]=?"));
        numbers.bindText(1, today + QStringLiteral(" 00:00:00"));
        numbers.run();
        RawStatement free(*raw,
                          QStringLiteral("update [手牌房间] set [状态]='可供' where [编号]=?"));
        for (int i = 0; i < kParty; ++i) {
            free.bindText(1, Party(i));
            free.run();
        }
    }

    void stageParty() {
        form->PrepareEmpty();
        auto* edit = form->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        for (int i = 0; i < kParty; ++i) {
            edit->setText(Party(i));
            form->Edit1KeyPress(QLatin1Char('\r'));
        }
        form->findChild<QLineEdit*>(QStringLiteral("CurrencyEdit1"))->setText("100");
    }

    void rawSave() {
        const QString now = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss");
        raw->exec("begin");
        RawStatement last(
            *raw, QStringLiteral("select max([单据号]) from [开单帐号] where [开单日期]=?"));
        last.bindText(1, today + QStringLiteral(" 00:00:00"));
        last.readAll();
        const QString bill = QStringLiteral("KD") + QDate::currentDate().toString("yyyyMMdd") +
                             QStringLiteral("0001");
        RawStatement number(
            *raw, QStringLiteral("insert into [开单帐号] ([开单日期],[单据号]) values(?,?)"));
        number.bindText(1, today + QStringLiteral(" 00:00:00"));
        number.bindText(2, bill);
        number.run();
        RawStatement ticket(*raw,
                            QStringLiteral("select [预设单价] from [商品信息] where [项目编码]=?"));
        ticket.bindText(1, QStringLiteral("001"));
        ticket.readAll();
        RawStatement unit(*raw, QStringLiteral("select * from [手牌房间] where [编号]=?"));
        RawStatement open(*raw,
                          QStringLiteral("insert into [顾客开单] ([手牌号],[宾客姓名],[押金金额],"
                                         "[消费金额],[帐单号],[进店时间],[离店时间],[当前状态],"
                                         "[结帐单号],[开单员工],[备注]) values(?,'*',?,0,?,?,null,"
                                         "'正在消费','*','超级用户','*')"));
        RawStatement type(
            *raw, QStringLiteral("select * from [房间类型] where [项目名称]=? and [项目性质]=?"));
        RawStatement hourly(*raw, QStringLiteral("select [单位价格(元)] from [钟点计费] where "
                                                 "[包厢计费类型]=?"));
        RawStatement line(
            *raw,
            QStringLiteral("insert into [顾客消费] ([帐单号],[手牌号],[项目编码],[消费项目],"
                           "[项目单价],[打折比例],[消费数量],[消费金额],[消费时间],[服务生],"
                           "[记帐人],[计费方式]) values(?,?,?,?,?,1,?,?,?,'*','超级用户',?)"));
        RawStatement state(*raw, QStringLiteral("update [手牌房间] set [状态]=? where [编号]=?"));
        auto bookLine = [&](const QString& wristband, const char* code, const char* item,
                            double price, double quantity, double amount, const QString& mode) {
            line.bindText(1, bill);
            line.bindText(2, wristband);
            line.bindText(3, QString::fromUtf8(code));
            line.bindText(4, QString::fromUtf8(item));
            sqlite3_bind_double(line.get(), 5, price);
            sqlite3_bind_double(line.get(), 6, quantity);
            sqlite3_bind_double(line.get(), 7, amount);
            line.bindText(8, now);
            line.bindText(9, mode);
            line.run();
        };
        // Steps a select to its first row and gives its columns as text.
        auto firstRow = [](RawStatement& select) {
            QStringList columns;
            if (sqlite3_step(select.get()) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(select.get()); ++c) {
                    columns << QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(select.get(), c)));
                }
            }
            sqlite3_reset(select.get());
            return columns;
        };
        for (int i = 0; i < kParty; ++i) {
            const QString wristband = Party(i);
            unit.bindText(1, wristband);
            const QStringList unitRow = firstRow(unit);  // [ID],[编号],[类型],[名称],[性质],...
            open.bindText(1, wristband);
            sqlite3_bind_double(open.get(), 2, i == 0 ? 100.0 : 0.0);
            open.bindText(3, bill);
            open.bindText(4, now);
            open.run();
            type.bindText(1, unitRow.value(3));
            type.bindText(2, unitRow.value(4));
            const QStringList typeRow =
                firstRow(type);  // [编号],[项目名称],[项目类型],[项目性质],[计费方式],...
            const QString mode = typeRow.value(4);
            bookLine(wristband, "001", "门票", 20, 1, 20, QString());
            bookLine(wristband, "abc123", "最低消费", 50, 1, 50, QString());
            hourly.bindText(1, mode);
            const double price = firstRow(hourly).value(0).toDouble();
            bookLine(wristband, "bcd234", "包间费", price, 0, 0, mode);
            state.bindText(1, QStringLiteral("占用"));
            state.bindText(2, wristband);
            state.run();
        }
        raw->exec("commit");
    }
};

void RegistrationOf30(benchmark::State& state, const DatasetSpec& sizes) {
    SetCurrentOperatorName(SuperUserName);
    Bench b(sizes);
    BesideYardstick work;
    work.prepareOurs = [&] {
        b.reset();
        b.stageParty();
    };
    work.ours = [&] { b.form->BitBtn1Click(); };
    work.prepareYardstick = [&] { b.reset(); };
    work.yardstick = [&] { b.rawSave(); };
    Measure(state, work);
    // One more save, checked: a fast save that writes less is no result.
    work.prepareOurs();
    work.ours();
    Query lines(b.module.mainADOC,
                QStringLiteral("select count(*) from [顾客消费] where [帐单号] like :zdh"));
    lines.bindText(QStringLiteral("zdh"),
                   QStringLiteral("KD") + QDate::currentDate().toString("yyyyMMdd") + "%");
    lines.open();
    if (lines.field(0).asInt() != 3 * kParty) state.SkipWithError("the save wrote other lines");
    SetCurrentOperatorName(QString());
}

void BM_CheckIn_RegistrationOf30_Day(benchmark::State& state) {
    RegistrationOf30(state, DatasetSpec::Day());
}
void BM_CheckIn_RegistrationOf30_Year(benchmark::State& state) {
    RegistrationOf30(state, DatasetSpec::Year());
}

}  // namespace

BENCHMARK(BM_CheckIn_RegistrationOf30_Day)->Apply(Timed);
BENCHMARK(BM_CheckIn_RegistrationOf30_Year)->Apply(Timed);
