#include "bench/members_bench_support.h"

#include "bench/beside_yardstick.h"
#include "bench/raw_database.h"
#include "bench/replayed_statements.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/data/sqlite.h"

qint64 RawCount(RawDatabase& raw, const QString& sql, const QStringList& values) {
    RawStatement select(raw, sql);
    for (int i = 0; i < values.size(); ++i) select.bindText(i + 1, values[i]);
    return sqlite3_step(select.get()) == SQLITE_ROW ? sqlite3_column_int64(select.get(), 0) : 0;
}

HeldMembers::HeldMembers(RawDatabase& raw) {
    RawStatement select(raw, QStringLiteral("select * from [会员信息] order by [会员编号]"));
    sqlite3_stmt* s = select.get();
    const int count = sqlite3_column_count(s);
    for (int c = 0; c < count; ++c) columns << QString::fromUtf8(sqlite3_column_name(s, c));
    while (sqlite3_step(s) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < count; ++c) {
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                                     sqlite3_column_bytes(s, c));
        }
        rows.push_back(row);
    }
}

qint64 HeldMembers::matching(const std::function<bool(const QStringList&)>& keep) const {
    std::vector<const QStringList*> found;
    for (const QStringList& row : rows) {
        if (keep(row)) found.push_back(&row);
    }
    return qint64(found.size());
}

void SettleForMember(Connection& connection, const QString& memberNumber) {
    Query points(connection, QStringLiteral("update [会员信息] set [当前积分]=[当前积分]+1 "
                                            "where [会员编号]=:hybh"));
    points.bindText(QStringLiteral("hybh"), memberNumber);
    points.exec();
}

void MeasureOpenings(benchmark::State& state, Connection& connection, RawDatabase& raw,
                     const Openings& openings, double targetMs) {
    Verdict ours;
    Verdict yardstick;
    openings.close();
    openings.betweenOpenings();
    std::vector<RecordedStatement> statements;
    {
        StatementRecorder recorder(connection.handle());
        openings.open();
        statements = recorder.statements();
    }
    ours.add(openings.check());
    bool oursRan = false;
    BesideYardstick work;
    work.yardstick = [&] { yardstick.add(Replay(raw, statements)); };
    work.prepareYardstick = [&] {
        if (oursRan) ours.add(openings.check());
    };
    work.prepareOurs = [&] {
        openings.close();
        openings.betweenOpenings();
    };
    work.ours = [&] {
        openings.open();
        oursRan = true;
    };
    Measure(state, work);
    ours.add(openings.check());
    if (targetMs > 0) state.counters["target_ms"] = targetMs;
    state.counters["statements"] = double(statements.size());
    ours.report(state);
    yardstick.report(state);
}
