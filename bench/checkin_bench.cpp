// A guest registration save of 30 wristbands on a year of data (each with its
// ticket, minimum charge and time-fee line), beside exactly the same
// statements (checked on a traced run) through raw sqlite3 in one
// transaction; both sides check the bill they wrote.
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
#include "bench/raw_steps.h"
#include "core/current_operator.h"
#include "core/sentinels.h"
#include "db/data_module.h"
#include "frontdesk/guest_registration.h"
#include "platform/data/query.h"
#include "platform/data/sqlite.h"

namespace {

// The expected figures in checkSaved are multiples of this, so they follow when it changes.
constexpr int kParty = 30;
constexpr int kFirstFree = 100;  // the data set's open bills hold the wristbands before it

// History on 500 units: 300 wristbands and 200 rooms.
DatasetSpec CheckInSpec(DatasetSpec sizes) {
    // Of 300 wristbands the open bills take the first 100, which leaves 200 for a party of 30.
    // These four sizes replace the caller's, so the Day and Year runs differ only in the remaining
    // fields.
    sizes.wristbands = 300;
    sizes.rooms = 200;
    sizes.openBills = kFirstFree;
    sizes.openLines = 700;
    return sizes;
}

// Maps 0..29 to the data set's wristbands 100..129, just past those on open bills.
QString Party(int i) { return WristbandNumber(kFirstFree + i); }

// Both sides work on one file: the form through the module's connection, the yardstick through
// raw. That is why each side calls reset before its run. The folder is declared first and so is
// removed last, after the members that hold the file open are destroyed.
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
        // Deleting before inserting leaves exactly one row for code 001 at price 20, whatever the
        // data set held.
        raw->exec("delete from [商品信息] where [项目编码]='001'");
        raw->exec(
            "insert into [商品信息] "
            "([项目编码],[项目类别],[项目名称],[单位],[计费方式],[预设单价]) "
            "values('001','基础类','门票','张','预设单价',20)");
        // Opened after the raw changes above, so the module and the form start from the adjusted
        // prices.
        module.open(path, kDatasetKey);
        // Set before the form is built and kept until it is gone, so the global is valid for the
        // form's whole life.
        vexmorDMForm = &module;
        form = std::make_unique<TlbdjForm>();
        form->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(false);
    }
    ~Bench() {
        // The form goes while the global still points at the module; the pointer is then cleared
        // before the module itself is destroyed.
        form.reset();
        vexmorDMForm = nullptr;
    }

    // Today's bills gone and the party's wristbands free again.
    void reset() {
        // Bills are found by their daily prefix: on 5 March 2024 the pattern is KD20240305%, which
        // matches whatever serial follows.
        RawStatement bills(*raw, QStringLiteral("delete from [顾客开单] where [帐单号] like ?"));
        bills.bindText(1, QStringLiteral("KD") + QDate::currentDate().toString("yyyyMMdd") + "%");
        bills.run();
        RawStatement lines(*raw, QStringLiteral("delete from [顾客消费] where [帐单号] like ?"));
        lines.bindText(1, QStringLiteral("KD") + QDate::currentDate().toString("yyyyMMdd") + "%");
        lines.run();
        // Drops today's entry from the table that rawSave hands to RawTakeDailyNumber, so each run
        // takes its bill number from the same starting state. The date is matched as text, with
        // its midnight time.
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
        // Fills the form as an operator would: each number is typed into Edit1 and entered with
        // the return key. It belongs to the preparation, so the timed part of our side is the save
        // alone.
        form->PrepareEmpty();
        auto* edit = form->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        for (int i = 0; i < kParty; ++i) {
            edit->setText(Party(i));
            form->Edit1KeyPress(QLatin1Char('\r'));
        }
        // The same 100 that rawSave writes as the deposit on the first wristband; the two must
        // change together.
        form->findChild<QLineEdit*>(QStringLiteral("CurrencyEdit1"))->setText("100");
    }

    // The save's statements as the program runs them, in one transaction.
    void rawSave() {
        // Read once, so all 30 bill rows carry the same arrival time.
        const QString now = RawNow();
        // One transaction spans the bill number, the rows and the wristband states, so the
        // yardstick pays for a single commit.
        raw->exec("begin");
        // One number serves the whole party: 30 bill rows share it, and so do their 90 lines.
        const QString bill =
            RawTakeDailyNumber(*raw, QStringLiteral("KD"), QStringLiteral("开单帐号"));
        RawStatement& ticket = raw->statement(
            QStringLiteral("select [预设单价] from [商品信息] where [项目编码]=:xmbm"));
        ticket.bind(":xmbm", QStringLiteral("001"));
        const double ticketPrice = ticket.next() ? ticket.real(0) : 0;
        // Ends the read once its only needed row is taken; SQLite refuses new bindings on a
        // stepped statement until it is reset, which is why the lookups inside the loop do the
        // same.
        ticket.reset();
        RawStatement& unit =
            raw->statement(QStringLiteral("select * from [手牌房间] where [编号]=:bh"));
        RawStatement& open = raw->statement(QStringLiteral(
            "insert into [顾客开单] ([手牌号],[宾客姓名],[押金金额],[消费金额],[帐单号],[进店时间],"
            "[离店时间],[当前状态],[结帐单号],[开单员工],[备注]) values(:sph,:bkxm,:yjje,:xfje,"
            ":zdh,:jdsj,:ldsj,:dqzt,:jzdh,:kdyg,:bz)"));
        RawStatement& type = raw->statement(
            QStringLiteral("select * from [房间类型] where [项目名称]=:xmmc and [项目性质]=:xmxz"));
        RawStatement& hourly = raw->statement(
            QStringLiteral("select [单位价格(元)] from [钟点计费] where [包厢计费类型]=:jffs"));
        RawStatement& state =
            raw->statement(QStringLiteral("update [手牌房间] set [状态]=:zt where [编号]=:bh"));
        // Every line of the party goes through here, so bill is captured and only what differs
        // between lines is passed in.
        auto bookLine = [&](const QString& wristband, const QString& code, const QString& item,
                            double price, double quantity, double amount, const QString& mode) {
            RawInsertConsumptionLine(*raw, {.bill = bill,
                                            .wristband = wristband,
                                            .code = code,
                                            .item = item,
                                            .price = price,
                                            .quantity = quantity,
                                            .amount = amount,
                                            .billingMode = mode});
        };
        for (int i = 0; i < kParty; ++i) {
            const QString wristband = Party(i);
            unit.bind(":bh", wristband);
            QString typeName, kind;
            if (unit.next()) {
                typeName = unit.text(unit.column(QStringLiteral("名称")));
                kind = unit.text(unit.column(QStringLiteral("性质")));
            }
            unit.reset();
            open.bind(":sph", wristband);
            open.bind(":bkxm", QStringLiteral("*"));
            // The deposit is written once for the party, on its first wristband; the other 29 get
            // 0.
            open.bind(":yjje", i == 0 ? 100.0 : 0.0);
            open.bind(":xfje", 0.0);
            open.bind(":zdh", bill);
            open.bind(":jdsj", now);
            open.bindNull(":ldsj");
            open.bind(":dqzt", QStringLiteral("正在消费"));
            open.bind(":jzdh", QStringLiteral("*"));
            open.bind(":kdyg", QStringLiteral("超级用户"));
            open.bind(":bz", QStringLiteral("*"));
            open.run();
            type.bind(":xmmc", typeName);
            type.bind(":xmxz", kind);
            // These defaults stand if no type row matches: the minimum is then 0 and the mode
            // empty, and the three lines are still written.
            double minimum = 0;
            QString mode;
            if (type.next()) {
                minimum = type.real(type.column(QStringLiteral("最低消费")));
                mode = type.text(type.column(QStringLiteral("计费方式")));
            }
            type.reset();
            // With the prices set in the constructor, a wristband gets a ticket line of 20 and a
            // minimum charge line of 50, then a time-fee line of amount 0: 70 each, 2100 for the
            // party.
            bookLine(wristband, QStringLiteral("001"), QStringLiteral("门票"), ticketPrice, 1,
                     ticketPrice, QString());
            bookLine(wristband, QStringLiteral("abc123"), QStringLiteral("最低消费"), minimum, 1,
                     minimum, QString());
            hourly.bind(":jffs", mode);
            const double price = hourly.next() ? hourly.real(0) : 0;
            hourly.reset();
            // Quantity and amount are 0 and only the unit price and the billing mode are filled
            // in, so this line adds nothing to the bill yet.
            bookLine(wristband, QStringLiteral("bcd234"), QStringLiteral("包间费"), price, 0, 0,
                     mode);
            state.bind(":zt", QStringLiteral("占用"));
            state.bind(":bh", wristband);
            state.run();
        }
        raw->exec("commit");
    }

    // The party's save as both sides write it on the shared file: a bill row
    // and three lines per wristband, each wristband taken.
    QString checkSaved() {
        // A quoted pattern such as 'KD20240305%', pasted into the queries below; it hides the
        // member of the same name, which holds the plain date.
        const QString today = QStringLiteral("'KD") +
                              QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
                              QStringLiteral("%'");
        // For a party of 30 the wanted figures are 30 bill rows, 90 lines, 1500 in minimum charges
        // and 30 wristbands taken. They are read through raw for both sides, so the form's save
        // counts only once it is committed.
        return FirstProblem(
            {ExpectCount(QStringLiteral("bill rows"),
                         raw->scalar(QStringLiteral("select count(*) from [顾客开单] where "
                                                    "[帐单号] like ") +
                                     today),
                         kParty),
             ExpectCount(QStringLiteral("lines"),
                         raw->scalar(QStringLiteral("select count(*) from [顾客消费] where "
                                                    "[帐单号] like ") +
                                     today),
                         3 * kParty),
             ExpectCount(QStringLiteral("minimum charged"),
                         raw->scalar(QStringLiteral("select sum([消费金额]) from [顾客消费] where "
                                                    "[项目编码]='abc123' and [帐单号] like ") +
                                     today),
                         50 * kParty),
             ExpectCount(QStringLiteral("wristbands taken"),
                         raw->scalar(QStringLiteral("select count(*) from [手牌房间] where "
                                                    "[状态]='占用' and [编号] between '%1' and "
                                                    "'%2'")
                                         .arg(Party(0), Party(kParty - 1))),
                         kParty)});
    }
};

void RegistrationOf30(benchmark::State& state, const DatasetSpec& sizes) {
    // Set before the bench builds its form and cleared after the last run, so the name does not
    // carry over into the next benchmark.
    SetCurrentOperatorName(SuperUserName);
    Bench b(sizes);
    BesideYardstick work;
    // The reset comes first, so that the party is staged on wristbands that are free again.
    work.prepareOurs = [&] {
        b.reset();
        b.stageParty();
    };
    work.ours = [&] { b.form->BitBtn1Click(); };
    work.prepareYardstick = [&] { b.reset(); };
    work.yardstick = [&] { b.rawSave(); };
    // Giving both connections turns on the traced comparison, so a changed statement in the form's
    // save must be matched in rawSave, in text and order.
    work.oursConnection = ConnectionOf(b.module.mainADOC);
    work.yardstickConnection = ConnectionOf(*b.raw);
    work.checkOurs = [&] { return b.checkSaved(); };
    // One check fits both sides because they write the same rows to the same file.
    work.checkYardstick = work.checkOurs;
    Measure(state, work);
    SetCurrentOperatorName(QString());
}

void BM_CheckIn_RegistrationOf30_Day(benchmark::State& state) {
    RegistrationOf30(state, DatasetSpec::Day());
}
void BM_CheckIn_RegistrationOf30_Year(benchmark::State& state) {
    RegistrationOf30(state, DatasetSpec::Year());
}

}  // namespace

// Timed is applied to each registration because Measure reports its times by hand.
BENCHMARK(BM_CheckIn_RegistrationOf30_Day)->Apply(Timed);
BENCHMARK(BM_CheckIn_RegistrationOf30_Year)->Apply(Timed);
