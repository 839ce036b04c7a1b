// Start-up to the login window on a data set, as the user sees it: a process
// that starts the program up to its login window (database opened, every
// window created once, the login shown) beside a process that shows an empty
// window (club_start_probe, next to the suite).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "bench/beside_yardstick.h"
#include "bench/dataset.h"
#include "db/installation.h"

namespace {

void RunProbe(benchmark::State& state, const QStringList& arguments) {
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(environment);
    probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/club_start_probe"),
                arguments);
    if (!probe.waitForFinished(60000) || probe.exitCode() != 0) {
        state.SkipWithError("the start probe failed");
    }
}

void StartUpToLogin(benchmark::State& state, const DatasetSpec& sizes) {
    QTemporaryDir folder;
    CopyOfDataset(sizes, HistoryShape::Settled, DatabaseFilePath(folder.path()));
    WriteDatabasePassword(folder.path(), kDatasetKey);
    BesideYardstick work;
    work.yardstick = [&] { RunProbe(state, {QStringLiteral("empty")}); };
    work.ours = [&] { RunProbe(state, {QStringLiteral("login"), folder.path()}); };
    Measure(state, work);
}

void BM_StartUpToLogin_Day(benchmark::State& state) { StartUpToLogin(state, DatasetSpec::Day()); }
void BM_StartUpToLogin_Year(benchmark::State& state) { StartUpToLogin(state, DatasetSpec::Year()); }

}  // namespace

BENCHMARK(BM_StartUpToLogin_Day)->Apply(Timed);
BENCHMARK(BM_StartUpToLogin_Year)->Apply(Timed);
