// The backup taken at exit beside SQLite's online backup through raw calls
// from a connection already open to a new file with the same key; each side
// checks its copy opens with the key and holds every settled line.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench/beside_yardstick.h"
#include "bench/dataset.h"
#include "bench/raw_database.h"
#include "db/data_module.h"
#include "settings/backup_on_exit.h"

namespace {

void ExitBackup(benchmark::State& state, const DatasetSpec& sizes) {
    QTemporaryDir dir;
    const QString path = CopyOfDataset(sizes, HistoryShape::Settled, dir.filePath("club.cld"));
    const QString folder = dir.filePath("backup");
    QDir().mkpath(folder);
    const QString rawTarget = dir.filePath("raw.clb");
    const QString ourTarget = folder + QLatin1Char('/') + AutomaticBackupFileName(kDatasetToday);
    RawDatabase source(path, kDatasetKey);
    const qint64 lines = source.scalar(QStringLiteral("select count(*) from [结帐清单]"));
    TvexmorDMForm module;

    BesideYardstick work;
    work.prepareYardstick = [&] { QFile::remove(rawTarget); };
    work.yardstick = [&] { RawOnlineBackup(source, rawTarget, kDatasetKey); };
    // The exit closes the connection; each run starts from an open one and
    // without the day's backup.
    work.prepareOurs = [&] {
        QFile::remove(ourTarget);
        module.open(path, kDatasetKey);
    };
    work.ours = [&] { BackupOnExit(module, path, folder, kDatasetToday); };
    work.oursConnection = ConnectionOf(module.mainADOC);
    work.yardstickConnection = ConnectionOf(source);
    // Each copy opens with the key and holds every settled line.
    work.checkOurs = [&] { return ExpectSettledLines(ourTarget, kDatasetKey, lines); };
    work.checkYardstick = [&] { return ExpectSettledLines(rawTarget, kDatasetKey, lines); };
    Measure(state, work);
}

void BM_ExitBackup_Day(benchmark::State& state) { ExitBackup(state, DatasetSpec::Day()); }
void BM_ExitBackup_Year(benchmark::State& state) { ExitBackup(state, DatasetSpec::Year()); }

}  // namespace

BENCHMARK(BM_ExitBackup_Day)->Apply(Timed);
BENCHMARK(BM_ExitBackup_Year)->Apply(Timed);
