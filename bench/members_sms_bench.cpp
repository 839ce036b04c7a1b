// The SMS window over a year of data (20 000 members in 10 levels, 20 shared
// surnames, one in ten blocked, a third with an expiry date):
//  - its opening as the console opens it ("短信群发": the usable members
//    listed, the window shown and painted), with one member written by the
//    till since the last opening, beside exactly the statements the opening
//    runs through raw sqlite3 (target: 50 ms);
//  - the keyword search and a combined filter of level, state, points and
//    expiry, each with the list laid out again, which filter the rows the
//    list holds, beside the same filter over the same rows held by a plain
//    program (target: 100 ms).
// Each side checks its own result after every run.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "bench/beside_yardstick.h"
#include "bench/dataset.h"
#include "bench/in_memory_grid.h"
#include "bench/members_bench_support.h"
#include "bench/raw_database.h"
#include "core/console_window.h"
#include "core/shutdown.h"
#include "db/data_module.h"
#include "members/recipient_filter_window.h"
#include "members/sms_window.h"
#include "platform/data/sqlite.h"
#include "platform/ui/modal.h"

namespace {

constexpr double kOpeningTargetMs = 50;
constexpr double kSearchTargetMs = 100;
constexpr int kLevels = 10;

const char* const kSurnames[] = {"张", "王", "李", "赵", "刘", "陈", "杨", "黄", "周", "吴",
                                 "徐", "孙", "胡", "朱", "高", "林", "何", "郭", "马", "罗"};

const QDate kExpiryFrom = kDatasetToday;
const QDate kExpiryTo = kDatasetToday.addDays(180);

// Levels, states, shared surnames and expiry dates on the generated members.
void ShapeMembers(RawDatabase& raw, int members) {
    raw.exec("begin");
    raw.exec("delete from [会员等级]");
    RawStatement level(raw, QStringLiteral("insert into [会员等级] ([会员等级]) values(?)"));
    for (int l = 0; l < kLevels; ++l) {
        level.bindText(1, QStringLiteral("等级%1").arg(l));
        level.run();
    }
    RawStatement member(raw, QStringLiteral("update [会员信息] set [会员等级]=?,[会员姓名]=?,"
                                            "[当前状态]=?,[永久会员]=?,[有效日期]=? "
                                            "where [会员编号]=?"));
    for (int i = 0; i < members; ++i) {
        member.bindText(1, QStringLiteral("等级%1").arg(i % kLevels));
        member.bindText(2, QString::fromUtf8(kSurnames[i % 20]) + QStringLiteral("会员%1").arg(i));
        member.bindText(3, i % 10 == 9 ? QStringLiteral("停用") : QStringLiteral("可用"));
        sqlite3_bind_int(member.get(), 4, i % 3 == 0 ? 0 : 1);
        member.bindText(5, kDatasetToday.addDays(i % 365).toString(QStringLiteral("yyyy-MM-dd")) +
                               QStringLiteral(" 00:00:00"));
        member.bindText(6, MemberNumber(i));
        member.run();
    }
    raw.exec("commit");
}

// Runs the combined filter's "查询" with its choices instead of showing it.
class CombinedChoice : public ModalSeam {
  public:
    CombinedChoice() : previous_(SetModalSeam(this)) {}
    ~CombinedChoice() override { SetModalSeam(previous_); }
    int show(QWidget* window) override {
        auto* filter = static_cast<TgjcxForm*>(window);
        filter->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(4);
        filter->findChild<QComboBox*>(QStringLiteral("ComboBox2"))->setCurrentIndex(1);
        filter->findChild<QComboBox*>(QStringLiteral("ComboBox3"))->setCurrentIndex(1);
        filter->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("1000"));
        filter->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(true);
        filter->findChild<QDateEdit*>(QStringLiteral("DateEdit1"))->setDate(kExpiryFrom);
        filter->findChild<QDateEdit*>(QStringLiteral("DateEdit2"))->setDate(kExpiryTo);
        filter->BitBtn1Click();
        return QDialog::Accepted;
    }

  private:
    ModalSeam* previous_;
};

struct SmsBench {
    QTemporaryDir dir;
    TvexmorDMForm module;
    std::unique_ptr<RawDatabase> raw;
    std::unique_ptr<TmainForm> console;
    std::unique_ptr<TfsdxForm> window;

    SmsBench() {
        const DatasetSpec sizes = DatasetSpec::Year();
        const QString file = CopyOfDataset(sizes, HistoryShape::Settled, dir.filePath("club.cld"));
        raw = std::make_unique<RawDatabase>(file, kDatasetKey);
        ShapeMembers(*raw, sizes.members);
        module.open(file, kDatasetKey);
        vexmorDMForm = &module;
        console = std::make_unique<TmainForm>();
        window = std::make_unique<TfsdxForm>(*console);
        window->PrepareForOpening();
        window->ShowPage(TfsdxForm::kMemberPage);
    }
    ~SmsBench() {
        window.reset();
        console.reset();
        StopBackgroundWork();
        vexmorDMForm = nullptr;
    }

    qint64 listed() const { return module.ADODS_hyxx.recordCount(); }

    // The console's "短信群发": the window prepared, on its first page, shown
    // and painted.
    void open() {
        window->PrepareForOpening();
        window->ShowPage(TfsdxForm::kUserPage);
        window->show();
        window->grab();
    }
    void close() { window->done(QDialog::Rejected); }
    QString checkOpened() {
        return FirstProblem(
            {ExpectCount(QStringLiteral("usable members listed"), listed(),
                         raw->scalar(QStringLiteral(
                             "select count(*) from [会员信息] where [当前状态]='可用'"))),
             ExpectCount(
                 QStringLiteral("rows in the grid"),
                 window->findChild<QTableView*>(QStringLiteral("DBGrid1"))->model()->rowCount(),
                 listed())});
    }

    // Ours and the yardstick filter the rows they hold; both must find `wanted`.
    void filter(benchmark::State& state, const std::function<void()>& ours, InMemoryGrid& held,
                const InMemoryGrid::Keep& keep, qint64 wanted) {
        MeasureSearch(
            state, ours, [this] { return listed(); }, held, keep, wanted, kSearchTargetMs);
        state.counters["listed"] = double(listed());
    }
};

void BM_SmsWindowOpens_Year(benchmark::State& state) {
    SmsBench b;
    MeasureOpenings(
        state, b.module.mainADOC, *b.raw,
        {.open = [&] { b.open(); },
         .close = [&] { b.close(); },
         .betweenOpenings = [&] { SettleForMember(b.module.mainADOC, MemberNumber(0)); },
         .check = [&] { return b.checkOpened(); }},
        kOpeningTargetMs);
}

void BM_MembersSmsKeyword_Year(benchmark::State& state) {
    SmsBench b;
    InMemoryGrid held = HeldMembers(*b.raw);
    const int number = held.column(QStringLiteral("会员编号"));
    const int name = held.column(QStringLiteral("会员姓名"));
    const QString keyword = QStringLiteral("张");
    b.window->findChild<QLineEdit*>(QStringLiteral("Edit4"))->setText(keyword);
    b.filter(
        state, [&] { b.window->BitBtn3Click(); }, held,
        [&](const QStringList& row) {
            return row[number].contains(keyword, Qt::CaseInsensitive) ||
                   row[name].contains(keyword, Qt::CaseInsensitive);
        },
        b.raw->scalar(QStringLiteral("select count(*) from [会员信息] where [会员编号] like ? or "
                                     "[会员姓名] like ?"),
                      {QStringLiteral("%张%"), QStringLiteral("%张%")}));
}

void BM_MembersSmsCombinedFilter_Year(benchmark::State& state) {
    SmsBench b;
    CombinedChoice choice;
    InMemoryGrid held = HeldMembers(*b.raw);
    const int level = held.column(QStringLiteral("会员等级"));
    const int usable = held.column(QStringLiteral("当前状态"));
    const int points = held.column(QStringLiteral("当前积分"));
    const int permanent = held.column(QStringLiteral("永久会员"));
    const int expiry = held.column(QStringLiteral("有效日期"));
    const QString from = kExpiryFrom.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    const QString to = kExpiryTo.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    b.filter(
        state, [&] { b.window->N4Click(); }, held,
        [&](const QStringList& row) {
            return row[level] == QStringLiteral("等级3") && row[usable] == QStringLiteral("可用") &&
                   row[points].toLongLong() >= 1000 && row[permanent] == QStringLiteral("0") &&
                   row[expiry] >= from && row[expiry] <= to;
        },
        b.raw->scalar(QStringLiteral("select count(*) from [会员信息] where [会员等级]='等级3' and "
                                     "[当前状态]='可用' and [当前积分]>=1000 and [永久会员]=0 and "
                                     "[有效日期]>=? and [有效日期]<=?"),
                      {from, to}));
}

}  // namespace

BENCHMARK(BM_SmsWindowOpens_Year)->Apply(Timed);
BENCHMARK(BM_MembersSmsKeyword_Year)->Apply(Timed);
BENCHMARK(BM_MembersSmsCombinedFilter_Year)->Apply(Timed);
