// The backup taken at exit beside SQLite's online backup through raw calls
// from a connection already open to a new file with the same key.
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
    RawDatabase source(path, kDatasetKey);
    TvexmorDMForm module;

    BesideYardstick work;
    work.prepareYardstick = [&] { QFile::remove(rawTarget); };
    work.yardstick = [&] { RawOnlineBackup(source, rawTarget, kDatasetKey); };
    // The exit closes the connection; each run starts from an open one.
    work.prepareOurs = [&] { module.open(path, kDatasetKey); };
    work.ours = [&] { BackupOnExit(module, path, folder, kDatasetToday); };
    Measure(state, work);
}

void BM_ExitBackup_Day(benchmark::State& state) { ExitBackup(state, DatasetSpec::Day()); }
void BM_ExitBackup_Year(benchmark::State& state) { ExitBackup(state, DatasetSpec::Year()); }

}  // namespace

BENCHMARK(BM_ExitBackup_Day)->Apply(Timed);
BENCHMARK(BM_ExitBackup_Year)->Apply(Timed);
