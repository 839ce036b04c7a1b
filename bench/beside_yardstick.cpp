/*
 * Times two sides of the same work and reports one relative to the other. Measure prepares, runs
 * and checks the yardstick and then ours in each iteration, collecting the seconds of both, and
 * turns the medians into counters. If both connections are given, SameStatementsRun repeats each
 * side once under a trace and compares the statements. Exceptions and failed checks end in Fail,
 * after which no counters are set.
 */
#include "bench/beside_yardstick.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <vector>

#include "bench/statement_trace.h"

namespace {

// An absent check counts as passed; a failed one gets the side's name in front, as in "ours:
// lines: 29, wanted 30".
QString Checked(const std::function<QString()>& check, const char* side) {
    if (!check) return {};
    const QString problem = check();
    return problem.isEmpty() ? problem : QString::fromUtf8(side) + QStringLiteral(": ") + problem;
}

// Runs `step`; a throw becomes the benchmark's failure.
bool Ran(benchmark::State& state, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        Fail(state, QString::fromUtf8(e.what()));
    } catch (...) {
        Fail(state, QStringLiteral("a side threw"));
    }
    return false;
}

void Print(const char* side, const QStringList& statements) {
    std::fprintf(stderr, "-- %s: %d statements\n", side, int(statements.size()));
    for (const QString& s : statements) std::fprintf(stderr, "%s\n", s.toUtf8().constData());
}

// One side's run with its statements traced, then its check (a failed
// check throws).
QStringList TracedRun(const std::function<sqlite3*()>& connection,
                      const std::function<void()>& prepare, const std::function<void()>& run,
                      const std::function<QString()>& check, const char* side) {
    prepare();
    QStringList statements;
    {
        // The connection is asked for after prepare, which may have reopened the file, and the
        // inner scope ends the trace before the check runs statements of its own.
        StatementTrace trace(connection());
        run();
        statements = trace.texts();
    }
    if (const QString problem = Checked(check, side); !problem.isEmpty())
        throw std::runtime_error(problem.toStdString());
    return statements;
}

// One more run of each side, untimed and after the timed ones (so caches
// filled on a first run are as in the runs measured), with its statements
// traced and compared.
bool SameStatementsRun(benchmark::State& state, const BesideYardstick& work) {
    QStringList ours;
    QStringList yardstick;
    const bool ran = Ran(state, [&] {
        yardstick = TracedRun(work.yardstickConnection, work.prepareYardstick, work.yardstick,
                              work.checkYardstick, "yardstick");
        ours = TracedRun(work.oursConnection, work.prepareOurs, work.ours, work.checkOurs, "ours");
    });
    if (!ran) return false;
    // Printed before the comparison, so both lists appear even when they differ.
    if (qEnvironmentVariableIsSet("CLUB_BENCH_STATEMENTS")) {
        Print("ours", ours);
        Print("yardstick", yardstick);
    }
    const QString problem = SameStatements(ours, yardstick);
    if (!problem.isEmpty()) Fail(state, problem);
    return problem.isEmpty();
}

}  // namespace

void Measure(benchmark::State& state, const BesideYardstick& work) {
    std::vector<double> ours;
    std::vector<double> yardstick;
    for (auto _ : state) {
        QString problem;
        const bool ran = Ran(state, [&] {
            work.prepareYardstick();
            yardstick.push_back(SecondsOf(work.yardstick));
            problem = Checked(work.checkYardstick, "yardstick");
            work.prepareOurs();
            const double seconds = SecondsOf(work.ours);
            ours.push_back(seconds);
            state.SetIterationTime(seconds);
            // Our check is skipped once the yardstick has a problem, since its verdict would
            // overwrite that one.
            if (problem.isEmpty()) problem = Checked(work.checkOurs, "ours");
        });
        if (!ran) break;
        if (!problem.isEmpty()) {
            Fail(state, problem);
            break;
        }
    }
    if (state.error_occurred()) return;
    if (work.oursConnection && work.yardstickConnection && !SameStatementsRun(state, work)) return;
    // With medians of 0.006 s for ours and 0.004 s for the yardstick, yardstick_ms is 4 and ratio
    // 1.5; a base of zero gives ratio 0 instead of a division by zero.
    const double base = Median(yardstick);
    state.counters["yardstick_ms"] = base * 1000;
    state.counters["ratio"] = base > 0 ? Median(ours) / base : 0;
}

double SecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // An even count averages the middle two: for 1, 2, 4, 10 mid is 2 and the result (2 + 4) / 2 =
    // 3.
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Manual time makes the framework report what Measure passes to SetIterationTime; otherwise the
// yardstick, the preparation and the checks would count too.
void Timed(benchmark::internal::Benchmark* b) { b->UseManualTime()->Unit(benchmark::kMillisecond); }

void Fail(benchmark::State& state, const QString& message) {
    if (state.error_occurred()) return;
    state.SkipWithError(message.toUtf8().constData());
}

QString Expect(bool holds, const QString& otherwise) { return holds ? QString() : otherwise; }

QString ExpectCount(const QString& what, qint64 got, qint64 wanted) {
    if (got == wanted) return {};
    return QStringLiteral("%1: %2, wanted %3").arg(what).arg(got).arg(wanted);
}

QString ExpectRows(const QString& what, qint64 got, qint64 wanted) {
    if (wanted <= 0) return QStringLiteral("%1: the data set has none").arg(what);
    return ExpectCount(what, got, wanted);
}

// The two tests cover different cases: 1.004 and 1.006 pass the first although they round to 100
// and 101 cents, while 1.0051 and 1.0149 pass the second, both being 101 cents.
QString ExpectAmount(const QString& what, double got, double wanted) {
    // Less than half a cent apart, or the same cents once rounded.
    if (std::fabs(got - wanted) < 0.005 || std::llround(got * 100) == std::llround(wanted * 100))
        return {};
    return QStringLiteral("%1: %2, wanted %3").arg(what).arg(got, 0, 'f', 2).arg(wanted, 0, 'f', 2);
}

QString ExpectText(const QString& what, const QString& got, const QString& wanted) {
    if (got == wanted) return {};
    // One arg call fills all three places in a single pass, so a "%1" inside the compared texts is
    // not replaced.
    return QStringLiteral("%1: \"%2\", wanted \"%3\"").arg(what, got, wanted);
}

QString FirstProblem(std::initializer_list<QString> verdicts) {
    for (const QString& verdict : verdicts) {
        if (!verdict.isEmpty()) return verdict;
    }
    return {};
}
