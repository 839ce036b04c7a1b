/*
 * Replays traced statements in order, comparing each one's row count with the traced count.
 */
#include "bench/replayed_statements.h"

#include "bench/raw_database.h"

// A mismatch does not stop the replay; only the first one is reported.
QString Replay(RawDatabase& raw, const std::vector<TracedStatement>& statements) {
    QString problem;
    raw.exec("begin");
    for (const TracedStatement& s : statements) {
        const qint64 rows = raw.statement(s.sql).holdAll();
        if (rows != s.rows && problem.isEmpty()) {
            problem = QStringLiteral("the yardstick's %1 returned %2 rows, ours %3")
                          .arg(s.sql.left(80))
                          .arg(rows)
                          .arg(s.rows);
        }
    }
    // Reached after a mismatch too, so the replayed writes are kept.
    raw.exec("commit");
    return problem;
}
