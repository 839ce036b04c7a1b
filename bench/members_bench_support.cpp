/*
 * Times a window's work against a yardstick doing the same work without the window, both handed to
 * Measure as one BesideYardstick. A search is set beside a filter over rows already in memory. An
 * opening first runs once under a trace, and the statements recorded there become the yardstick,
 * replayed through the raw database. The closures capture locals by reference, so they are valid
 * only until the function returns.
 */
#include "bench/members_bench_support.h"

#include "bench/beside_yardstick.h"
#include "bench/in_memory_grid.h"
#include "bench/raw_database.h"
#include "bench/replayed_statements.h"
#include "bench/statement_trace.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"

void SettleForMember(Connection& connection, const QString& memberNumber) {
    // Adding one changes the stored points on each call, so a list still showing the old value can
    // be told from a fresh one.
    Query points(connection, QStringLiteral("update [会员信息] set [当前积分]=[当前积分]+1 "
                                            "where [会员编号]=:hybh"));
    points.bindText(QStringLiteral("hybh"), memberNumber);
    points.exec();
}

InMemoryGrid HeldMembers(RawDatabase& raw) {
    RawStatement select(raw, QStringLiteral("select * from [会员信息] order by [会员编号]"));
    return InMemoryGrid(select);
}

void MeasureSearch(benchmark::State& state, const std::function<void()>& search,
                   const std::function<qint64()>& listed, InMemoryGrid& held,
                   const std::function<bool(const QStringList&)>& keep, qint64 wanted,
                   double targetMs) {
    BesideYardstick work;
    work.ours = search;
    work.yardstick = [&] { held.filter(keep); };
    work.checkOurs = [&] { return ExpectRows(QStringLiteral("members listed"), listed(), wanted); };
    work.checkYardstick = [&] {
        return ExpectRows(QStringLiteral("members shown"), held.shown(), wanted);
    };
    Measure(state, work);
    if (targetMs > 0) state.counters["target_ms"] = targetMs;
}

void MeasureOpenings(benchmark::State& state, Connection& connection, RawDatabase& raw,
                     const Openings& openings, double targetMs) {
    // The traced opening starts from the same state as each measured one: closed, then
    // betweenOpenings run.
    openings.close();
    openings.betweenOpenings();
    std::vector<TracedStatement> statements;
    {
        StatementTrace trace(connection.handle());
        openings.open();
        statements = trace.statements();
    }
    // Stops before measuring, since statements traced from a wrong opening would make a wrong
    // yardstick.
    if (const QString problem = openings.check(); !problem.isEmpty()) {
        Fail(state, QStringLiteral("ours: ") + problem);
        return;
    }
    QString replayed;
    BesideYardstick work;
    // The result is kept for checkYardstick to hand on after the run.
    work.yardstick = [&] { replayed = Replay(raw, statements); };
    work.checkYardstick = [&] { return replayed; };
    work.prepareOurs = [&] {
        openings.close();
        openings.betweenOpenings();
    };
    work.ours = openings.open;
    work.checkOurs = openings.check;
    Measure(state, work);
    if (targetMs > 0) state.counters["target_ms"] = targetMs;
    state.counters["statements"] = double(statements.size());
}
