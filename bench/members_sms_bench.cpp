// The SMS window over 20 000 members (10 levels, 20 shared surnames, one in
// ten blocked, a third with an expiry date): the keyword search and a
// combined filter of level, state, points and expiry, each with the list laid
// out again, beside the same select through raw sqlite3. Target: each under
// 100 ms (target_ms).
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "bench/beside_yardstick.h"
#include "bench/dataset.h"
#include "bench/raw_database.h"
#include "core/console_window.h"
#include "core/shutdown.h"
#include "db/data_module.h"
#include "members/recipient_filter_window.h"
#include "members/sms_window.h"
#include "platform/data/sqlite.h"
#include "platform/ui/modal.h"

namespace {

constexpr double kTargetMs = 100;
constexpr int kLevels = 10;

const char* const kSurnames[] = {"张", "王", "李", "赵", "刘", "陈", "杨", "黄", "周", "吴",
                                 "徐", "孙", "胡", "朱", "高", "林", "何", "郭", "马", "罗"};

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
        filter->findChild<QDateEdit*>(QStringLiteral("DateEdit1"))->setDate(kDatasetToday);
        filter->findChild<QDateEdit*>(QStringLiteral("DateEdit2"))
            ->setDate(kDatasetToday.addDays(180));
        filter->BitBtn1Click();
        return QDialog::Accepted;
    }

  private:
    ModalSeam* previous_;
};

struct SmsBench {
    QTemporaryDir dir;
    TvexmorDMForm module;
    std::unique_ptr<RawDatabase> yardstick;
    std::unique_ptr<TmainForm> console;
    std::unique_ptr<TfsdxForm> window;

    SmsBench() {
        const DatasetSpec sizes = DatasetSpec::Day();
        const QString file = CopyOfDataset(sizes, HistoryShape::Settled, dir.filePath("club.cld"));
        yardstick = std::make_unique<RawDatabase>(file, kDatasetKey);
        ShapeMembers(*yardstick, sizes.members);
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
};

void RawSelect(RawDatabase& raw, const QString& sql, const QStringList& texts) {
    RawStatement q(raw, sql);
    for (int i = 0; i < texts.size(); ++i) q.bindText(i + 1, texts[i]);
    q.readAll();
}

void BM_MembersSmsKeyword(benchmark::State& state) {
    SmsBench b;
    auto* keyword = b.window->findChild<QLineEdit*>(QStringLiteral("Edit4"));
    keyword->setText(QStringLiteral("张"));
    BesideYardstick work;
    work.yardstick = [&] {
        RawSelect(*b.yardstick,
                  QStringLiteral("select * from [会员信息] where [会员编号] like ? or "
                                 "[会员姓名] like ? order by [会员编号]"),
                  {QStringLiteral("%张%"), QStringLiteral("%张%")});
    };
    work.ours = [&] { b.window->BitBtn3Click(); };
    Measure(state, work);
    state.counters["target_ms"] = kTargetMs;
    state.counters["listed"] = b.module.ADODS_hyxx.recordCount();
}

void BM_MembersSmsCombinedFilter(benchmark::State& state) {
    SmsBench b;
    CombinedChoice choice;
    BesideYardstick work;
    work.yardstick = [&] {
        RawSelect(*b.yardstick,
                  QStringLiteral("select * from [会员信息] where [会员等级]=? and [当前状态]=? "
                                 "and [当前积分]>=1000 and [永久会员]=0 and [有效日期]>=? and "
                                 "[有效日期]<=? order by [会员编号]"),
                  {QStringLiteral("等级3"), QStringLiteral("可用"),
                   kDatasetToday.toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
                   kDatasetToday.addDays(180).toString(QStringLiteral("yyyy-MM-dd 00:00:00"))});
    };
    work.ours = [&] { b.window->N4Click(); };
    Measure(state, work);
    state.counters["target_ms"] = kTargetMs;
    state.counters["listed"] = b.module.ADODS_hyxx.recordCount();
}

}  // namespace

BENCHMARK(BM_MembersSmsKeyword)->Apply(Timed);
BENCHMARK(BM_MembersSmsCombinedFilter)->Apply(Timed);
