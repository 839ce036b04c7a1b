#pragma once
// Every benchmark of the suite runs its work beside a yardstick doing the same
// work the plainest way (raw sqlite3 calls, an empty window): one run of each
// per iteration, alternating, so both see the same machine. The benchmark's
// time is its own work's; the counters are
//   yardstick_ms  the median time of the yardstick,
//   ratio         the median of ours over the median of the yardstick
//                 (the figure the targets are written in).
//
// A ratio is only worth reading when both sides did the same work, so each
// side checks its own result (rows written, figures read) untimed after each
// of its runs, and a side that did nothing fails the benchmark:
//
//     work.checkOurs = [&] { return ExpectCount("lines written", ours.scalar(sql), 30); };
//
// Where the yardstick claims to run exactly our statements, give both sides'
// connections: one more run of each after the timed ones, untimed, traces the
// statements they run, and the benchmark fails unless they are the same, in
// the same order (statement_trace.h). Set CLUB_BENCH_STATEMENTS=1 to print
// both lists of that run.
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

struct sqlite3;

struct BesideYardstick {
    std::function<void()> ours;
    std::function<void()> yardstick;
    // Runs untimed before each of the two (a fresh copy, a reopened file).
    std::function<void()> prepareOurs = [] {};
    std::function<void()> prepareYardstick = [] {};
    // Each side's result, read untimed right after each of its runs: empty
    // when the side did its work, else what is missing (the benchmark fails
    // with it). A side left without a check is not checked.
    std::function<QString()> checkOurs;
    std::function<QString()> checkYardstick;
    // The connections each side runs its statements on, as they are after
    // the side's preparation (ConnectionOf; null for a side that opens its
    // own); when both are set, the statements are compared (see above).
    std::function<sqlite3*()> oursConnection;
    std::function<sqlite3*()> yardstickConnection;
};

// The connection of a data-layer Connection or a RawDatabase, read when the
// traced run starts (a side that reopens its file runs on a new one).
template <class Owner>
std::function<sqlite3*()> ConnectionOf(Owner& owner) {
    return [&owner] { return owner.handle(); };
}

// Registered benchmarks using this must call UseManualTime(). A side that
// throws fails the benchmark with the exception's text.
void Measure(benchmark::State& state, const BesideYardstick& work);

// The seconds `work` takes, and the median of such times.
double SecondsOf(const std::function<void()>& work);
double Median(std::vector<double> values);

// The arguments the suite's benchmarks share: milliseconds, manual time.
void Timed(benchmark::internal::Benchmark* b);

// Fails the benchmark with `message`; the first failure is the one reported.
void Fail(benchmark::State& state, const QString& message);

// What a check is made of: each verdict is empty when it holds, else it says
// what differs, naming `what`.
QString Expect(bool holds, const QString& otherwise);
QString ExpectCount(const QString& what, qint64 got, qint64 wanted);
// Rows a side wrote or read: `wanted` of them, and some (a data set without
// any to count fails too).
QString ExpectRows(const QString& what, qint64 got, qint64 wanted);
// An amount of money, to the cent.
QString ExpectAmount(const QString& what, double got, double wanted);
// Figures as shown.
QString ExpectText(const QString& what, const QString& got, const QString& wanted);
// The first verdict that is not empty, or empty when all are.
QString FirstProblem(std::initializer_list<QString> verdicts);
