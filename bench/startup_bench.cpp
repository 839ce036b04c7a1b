// Start-up to the login window on a data set, as the user sees it: the
// program's own start (club_start_probe runs RunClubProgram as app/main.cpp
// does: the input method, the skin and its style sheet, the start-up up to
// the login) beside a minimal Qt program that shows one empty window
// (club_empty_window, Qt alone). Each side is a process of its own, timed
// from its start until it prints that its window has been painted; a side
// that ends without that line, or with an error, fails. Both run offscreen
// and on an X server (an Xvfb started for the benchmark; skipped when none
// can be started).
//
// Targets on a year (measured here, never asserted in tests): 10 times the
// empty window offscreen, 5 times on an X server. The key derivation of the
// encrypted database file (about 80 ms) is the floor of ours.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "bench/beside_yardstick.h"
#include "bench/dataset.h"
#include "db/installation.h"

namespace {

constexpr int kWaitMs = 60000;
const QString kLoginShown = QStringLiteral("shown: 欢迎使用蔚川休闲会所管理系统");
const QString kEmptyWindowShown = QStringLiteral("shown: empty");

// Where the windows show: Qt's offscreen platform, or an X server.
struct Screen {
    QString platform = QStringLiteral("offscreen");
    QString display;  // ":N" on an X server
};

// One side: a program started afresh for each run, timed until the line it
// prints once its window has been painted.
class WindowProgram {
  public:
    WindowProgram(const QString& name, const QStringList& arguments, const Screen& screen,
                  const QString& shownLine)
        : path_(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name),
          arguments_(arguments),
          shownLine_(shownLine) {
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), screen.platform);
        environment_.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (screen.display.isEmpty()) {
            environment_.remove(QStringLiteral("DISPLAY"));
        } else {
            environment_.insert(QStringLiteral("DISPLAY"), screen.display);
        }
    }

    // Timed: starts the process and returns once it has printed a line (or
    // ended, or the wait ran out).
    void run() {
        process_ = std::make_unique<QProcess>();
        process_->setProcessEnvironment(environment_);
        process_->setProcessChannelMode(QProcess::SeparateChannels);
        process_->setStandardErrorFile(QProcess::nullDevice());
        process_->start(path_, arguments_);
        line_.clear();
        while (!process_->canReadLine() && process_->waitForReadyRead(kWaitMs)) {
        }
        if (process_->canReadLine()) line_ = QString::fromUtf8(process_->readLine()).trimmed();
    }

    // Untimed, after each run: empty when the window was shown and the
    // process then ended normally.
    QString finish() {
        if (!process_) return QStringLiteral("not started");
        if (!process_->waitForFinished(kWaitMs)) {
            process_->kill();
            process_->waitForFinished();
            return QStringLiteral("%1 did not end").arg(path_);
        }
        if (line_ != shownLine_) {
            return QStringLiteral("%1 printed \"%2\", wanted \"%3\"").arg(path_, line_, shownLine_);
        }
        if (process_->exitStatus() != QProcess::NormalExit || process_->exitCode() != 0) {
            return QStringLiteral("%1 ended with %2").arg(path_).arg(process_->exitCode());
        }
        return {};
    }

  private:
    QString path_;
    QStringList arguments_;
    QString shownLine_;
    QProcessEnvironment environment_;
    std::unique_ptr<QProcess> process_;
    QString line_;
};

// An X server of its own for the benchmark (Xvfb), ended with it. Xvfb
// writes its display number once it accepts clients.
class VirtualXServer {
  public:
    VirtualXServer() {
        server_.setStandardErrorFile(QProcess::nullDevice());
        server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                               QStringLiteral("-screen"), QStringLiteral("0"),
                                               QStringLiteral("1280x1024x24")});
        if (!server_.waitForStarted(10000)) return;
        while (!server_.canReadLine() && server_.waitForReadyRead(10000)) {
        }
        const QString number = QString::fromLatin1(server_.readLine()).trimmed();
        bool ok = false;
        number.toInt(&ok);
        if (ok) display_ = QLatin1Char(':') + number;
    }
    ~VirtualXServer() {
        if (server_.state() == QProcess::NotRunning) return;
        server_.terminate();
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished();
        }
    }
    VirtualXServer(const VirtualXServer&) = delete;
    VirtualXServer& operator=(const VirtualXServer&) = delete;

    // ":N", or empty when no server could be started.
    const QString& display() const { return display_; }

  private:
    QProcess server_;
    QString display_;
};

void StartUpToLogin(benchmark::State& state, const DatasetSpec& sizes, const Screen& screen,
                    double targetRatio) {
    QTemporaryDir folder;
    CopyOfDataset(sizes, HistoryShape::Settled, DatabaseFilePath(folder.path()));
    WriteDatabasePassword(folder.path(), kDatasetKey);
    WindowProgram ours(QStringLiteral("club_start_probe"), {folder.path()}, screen, kLoginShown);
    WindowProgram yardstick(QStringLiteral("club_empty_window"), {}, screen, kEmptyWindowShown);
    BesideYardstick work;
    work.ours = [&] { ours.run(); };
    work.checkOurs = [&] { return ours.finish(); };
    work.yardstick = [&] { yardstick.run(); };
    work.checkYardstick = [&] { return yardstick.finish(); };
    Measure(state, work);
    state.counters["target_ratio"] = targetRatio;
    state.SetLabel(QStringLiteral("target: %1x the empty window").arg(targetRatio).toStdString());
}

void OnXServer(benchmark::State& state, const DatasetSpec& sizes, double targetRatio) {
    VirtualXServer server;
    if (server.display().isEmpty()) {
        // Nothing is measured: the benchmark says so and gives no figures.
        state.SkipWithError("skipped: no X server (Xvfb) could be started");
        return;
    }
    StartUpToLogin(state, sizes, {QStringLiteral("xcb"), server.display()}, targetRatio);
}

void BM_StartUpToLogin_Day(benchmark::State& state) {
    StartUpToLogin(state, DatasetSpec::Day(), {}, 10);
}
void BM_StartUpToLogin_Year(benchmark::State& state) {
    StartUpToLogin(state, DatasetSpec::Year(), {}, 10);
}
void BM_StartUpToLogin_OnXServer_Day(benchmark::State& state) {
    OnXServer(state, DatasetSpec::Day(), 5);
}
void BM_StartUpToLogin_OnXServer_Year(benchmark::State& state) {
    OnXServer(state, DatasetSpec::Year(), 5);
}

}  // namespace

// Process starts vary more than work inside one process: a fixed number of
// runs of each side, whose medians the ratio compares.
BENCHMARK(BM_StartUpToLogin_Day)->Apply(Timed)->Iterations(15);
BENCHMARK(BM_StartUpToLogin_Year)->Apply(Timed)->Iterations(15);
BENCHMARK(BM_StartUpToLogin_OnXServer_Day)->Apply(Timed)->Iterations(15);
BENCHMARK(BM_StartUpToLogin_OnXServer_Year)->Apply(Timed)->Iterations(15);
