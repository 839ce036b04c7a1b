// The credit-bill list (ADODS_gzd: the "挂帐" bills by member) on a year of
// settled bills, through the data module beside the same statement through
// raw sqlite3, each side checking it listed every credit bill; once with the
// schema's indexes and once without the partial index of the credit bills,
// which shows what that index is for.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "bench/beside_yardstick.h"
#include "bench/dataset.h"
#include "bench/raw_database.h"
#include "db/data_module.h"

namespace {

void CreditBills(benchmark::State& state, const DatasetSpec& sizes, bool withPartialIndex) {
    QTemporaryDir dir;
    const QString path = CopyOfDataset(sizes, HistoryShape::Settled, dir.filePath("club.cld"));
    TvexmorDMForm module;
    module.open(path, kDatasetKey);
    if (!withPartialIndex)
        module.mainADOC.executeScript(QStringLiteral("drop index [ix_结帐单_挂帐]"));
    RawDatabase raw(path, kDatasetKey);
    RawStatement statement(raw, module.ADODS_gzd.sql());
    const int member = statement.column(QStringLiteral("会员编号"));
    const qint64 credit =
        raw.scalar(QStringLiteral("select count(*) from [结帐单] where "
                                  "[结帐状态]='挂帐'"));
    qint64 oursRead = 0;
    qint64 theirsRead = 0;
    BesideYardstick work;
    // The rows held as the list holds them, each row's member read as text.
    work.yardstick = [&] {
        qint64 characters = 0;
        theirsRead = 0;
        while (statement.holdNext()) {
            ++theirsRead;
            characters += statement.text(member).size();
        }
        benchmark::DoNotOptimize(characters);
    };
    work.ours = [&] {
        Query& bills = module.ADODS_gzd;
        bills.close();
        bills.open();
        qint64 characters = 0;
        oursRead = 0;
        for (bills.first(); !bills.eof(); bills.next()) {
            ++oursRead;
            characters += bills.field(QStringLiteral("会员编号")).asString().size();
        }
        bills.close();
        benchmark::DoNotOptimize(characters);
    };
    work.oursConnection = ConnectionOf(module.mainADOC);
    work.yardstickConnection = ConnectionOf(raw);
    // Each side lists every credit bill, and there are some to list.
    work.checkOurs = [&] { return ExpectRows(QStringLiteral("credit bills"), oursRead, credit); };
    work.checkYardstick = [&] {
        return ExpectRows(QStringLiteral("credit bills"), theirsRead, credit);
    };
    Measure(state, work);
}

void BM_CreditBillList_Day(benchmark::State& state) {
    CreditBills(state, DatasetSpec::Day(), true);
}
void BM_CreditBillList_Year(benchmark::State& state) {
    CreditBills(state, DatasetSpec::Year(), true);
}
void BM_CreditBillList_WithoutPartialIndex_Year(benchmark::State& state) {
    CreditBills(state, DatasetSpec::Year(), false);
}

}  // namespace

BENCHMARK(BM_CreditBillList_Day)->Apply(Timed);
BENCHMARK(BM_CreditBillList_Year)->Apply(Timed);
BENCHMARK(BM_CreditBillList_WithoutPartialIndex_Year)->Apply(Timed);
