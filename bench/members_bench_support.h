#pragma once
// What the member window's and the SMS window's benchmarks share: each side's
// checks, the members as a plain program holds them, the till's write between
// two openings, and the measuring of an opening beside the statements it ran.
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Connection;
class RawDatabase;

// The first problem a side's checks found; the benchmark fails with it.
struct Verdict {
    QString problem;
    void check(bool ok, const QString& what) {
        if (!ok && problem.isEmpty()) problem = what;
    }
    void add(const QString& found) { check(found.isEmpty(), found); }
    void report(benchmark::State& state) const {
        if (!problem.isEmpty()) state.SkipWithError(problem.toUtf8().constData());
    }
};

// The first column of the first row of a select through raw sqlite3, with
// its text parameters bound in order; 0 without a row.
qint64 RawCount(RawDatabase& raw, const QString& sql, const QStringList& values = {});

// Every member, every column, each cell as text, in number order: what a
// plain program holds to filter in memory.
struct HeldMembers {
    explicit HeldMembers(RawDatabase& raw);
    int column(const QString& name) const { return int(columns.indexOf(name)); }
    // The rows kept by `keep`, collected as a filter collects them.
    qint64 matching(const std::function<bool(const QStringList&)>& keep) const;

    QStringList columns;
    std::vector<QStringList> rows;
};

// What the till writes of a member between two openings: its points.
void SettleForMember(Connection& connection, const QString& memberNumber);

// One opening after another, the till writing one member before each, beside
// exactly the statements an opening runs (recorded on `connection` in an
// untimed opening first), replayed through raw sqlite3. `check` tells what
// an opening shows wrong (empty when right). A target of 0 is none.
struct Openings {
    std::function<void()> open;
    std::function<void()> close;
    std::function<void()> betweenOpenings;
    std::function<QString()> check;
};
void MeasureOpenings(benchmark::State& state, Connection& connection, RawDatabase& raw,
                     const Openings& openings, double targetMs);
