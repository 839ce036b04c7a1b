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
// the same order. Set CLUB_BENCH_STATEMENTS=1 to print both lists of that run.
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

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

// The arguments the suite's benchmarks share: milliseconds, manual time.
void Timed(benchmark::internal::Benchmark* b);

// Fails the benchmark with `message`; the first failure is the one reported.
void Fail(benchmark::State& state, const QString& message);

// A check's verdict: empty when `got` is `wanted`, else what differs.
QString ExpectCount(const QString& what, qint64 got, qint64 wanted);
// The first verdict that is not empty, or empty when all are.
QString FirstProblem(std::initializer_list<QString> verdicts);

// The statements run on a connection, and on every connection opened, while
// this lives (SQLite's statement trace; the connections a side opens for a
// copy or a check count too), each as prepared, its white space collapsed.
// Transaction control (BEGIN, COMMIT, SAVEPOINT, RELEASE, ROLLBACK) is left
// out: the data layer nests savepoints where the yardstick opens one
// transaction; so is the rowid the data layer appends to the columns of an
// editable select. One trace at a time; run it after the timed runs (its
// callbacks stay on the connections, idle). Not around sqlcipher_export:
// SQLCipher crashes when a connection with a trace exports.
class StatementTrace {
  public:
    explicit StatementTrace(sqlite3* connection);
    ~StatementTrace();
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;
    const QStringList& statements() const { return statements_; }
    void record(const char* statement);

  private:
    QStringList statements_;
};

// Empty when both lists are the same, else where they part.
QString SameStatements(const QStringList& ours, const QStringList& yardstick);
