// The page size of the encrypted file: the year's settled lines read in full
// and one day of them read through the index, on a copy of the data set
// exported with 4096-byte pages beside the data set as made (1024, the
// library's default). The ratio is 4096 over 1024.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "bench/beside_yardstick.h"
#include "bench/dataset.h"
#include "bench/raw_database.h"
#include "platform/data/sqlite.h"

namespace {

// The data set copied into a file with 4096-byte pages (SQLCipher's export).
QString ExportWithLargePages(const QString& source, const QString& target) {
    QFile::remove(target);
    // The source's connection may not create files: the target starts empty.
    QFile empty(target);
    if (!empty.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot create the copy");
    empty.close();
    RawDatabase db(source, kDatasetKey);
    const QByteArray attach =
        QStringLiteral("ATTACH DATABASE '%1' AS large KEY '%2'").arg(target, kDatasetKey).toUtf8();
    db.exec(attach.constData());
    db.exec("PRAGMA large.cipher_page_size = 4096");
    db.exec("SELECT sqlcipher_export('large')");
    db.exec("DETACH DATABASE large");
    return target;
}

struct PageSizes {
    QTemporaryDir dir;
    QString small;
    QString large;
    explicit PageSizes(const DatasetSpec& sizes) {
        small = CopyOfDataset(sizes, HistoryShape::Settled, dir.filePath("small.cld"));
        large = ExportWithLargePages(small, dir.filePath("large.cld"));
    }
};

void Compare(benchmark::State& state, const DatasetSpec& sizes, const QString& sql) {
    PageSizes files(sizes);
    RawDatabase small(files.small, kDatasetKey);
    RawDatabase large(files.large, kDatasetKey, 4096);
    RawStatement smallRead(small, sql);
    RawStatement largeRead(large, sql);
    // Both files hold the same rows: each read finds them all, and some.
    const qint64 rows = small.scalar(QStringLiteral("select count(*) from (%1)").arg(sql));
    qint64 smallRows = 0;
    qint64 largeRows = 0;
    BesideYardstick work;
    work.yardstick = [&] { smallRows = smallRead.readAll(); };
    work.ours = [&] { largeRows = largeRead.readAll(); };
    work.oursConnection = ConnectionOf(large);
    work.yardstickConnection = ConnectionOf(small);
    work.checkOurs = [&] { return ExpectRows(QStringLiteral("lines read"), largeRows, rows); };
    work.checkYardstick = [&] { return ExpectRows(QStringLiteral("lines read"), smallRows, rows); };
    Measure(state, work);
}

const QString kAllLines = QStringLiteral("select * from [结帐清单]");
const QString kOneDay = QStringLiteral(
    "select * from [结帐清单] where [入帐时间]>='2025-07-01 00:00:00' and "
    "[入帐时间]<='2025-07-01 23:59:59'");

void BM_PageSize4096_FullScanOfSettledLines_Day(benchmark::State& state) {
    Compare(state, DatasetSpec::Day(), kAllLines);
}
void BM_PageSize4096_FullScanOfSettledLines_Year(benchmark::State& state) {
    Compare(state, DatasetSpec::Year(), kAllLines);
}
void BM_PageSize4096_OneDayOfSettledLines_Year(benchmark::State& state) {
    Compare(state, DatasetSpec::Year(), kOneDay);
}

}  // namespace

BENCHMARK(BM_PageSize4096_FullScanOfSettledLines_Day)->Apply(Timed);
BENCHMARK(BM_PageSize4096_FullScanOfSettledLines_Year)->Apply(Timed);
BENCHMARK(BM_PageSize4096_OneDayOfSettledLines_Year)->Apply(Timed);
