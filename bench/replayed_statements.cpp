#include "bench/replayed_statements.h"

#include <benchmark/benchmark.h>

#include "bench/raw_database.h"
#include "platform/data/sqlite.h"

namespace {

bool IsTransactionControl(const QString& sql) {
    for (const char* word : {"BEGIN", "COMMIT", "END", "SAVEPOINT", "RELEASE", "ROLLBACK"}) {
        if (sql.startsWith(QLatin1String(word), Qt::CaseInsensitive)) return true;
    }
    return false;
}

}  // namespace

StatementRecorder::StatementRecorder(sqlite3* connection) : connection_(connection) {
    sqlite3_trace_v2(connection_, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &StatementRecorder::record,
                     this);
}

StatementRecorder::~StatementRecorder() { sqlite3_trace_v2(connection_, 0, nullptr, nullptr); }

int StatementRecorder::record(unsigned kind, void* context, void* statement, void* text) {
    auto* self = static_cast<StatementRecorder*>(context);
    auto* stmt = static_cast<sqlite3_stmt*>(statement);
    if (kind == SQLITE_TRACE_STMT) {
        // A trigger's program is reported as a comment; it runs inside its statement.
        const char* unexpanded = static_cast<const char*>(text);
        if (unexpanded && unexpanded[0] == '-' && unexpanded[1] == '-') return 0;
        char* expanded = sqlite3_expanded_sql(stmt);
        const QString sql = QString::fromUtf8(expanded).trimmed();
        sqlite3_free(expanded);
        for (auto it = self->current_.begin(); it != self->current_.end(); ++it) {
            if (it->first == statement) {
                self->current_.erase(it);
                break;
            }
        }
        if (IsTransactionControl(sql)) return 0;
        self->current_.emplace_back(statement, self->statements_.size());
        self->statements_.push_back({sql, 0});
    } else if (kind == SQLITE_TRACE_ROW) {
        for (const auto& [handle, entry] : self->current_) {
            if (handle == statement) ++self->statements_[entry].rows;
        }
    }
    return 0;
}

QString Replay(RawDatabase& raw, const std::vector<RecordedStatement>& statements) {
    QString problem;
    raw.exec("begin");
    for (const RecordedStatement& s : statements) {
        RawStatement statement(raw, s.sql);
        const qint64 rows = statement.readAll();
        if (rows != s.rows && problem.isEmpty()) {
            problem = QStringLiteral("the yardstick's %1 returned %2 rows, ours %3")
                          .arg(s.sql.left(80))
                          .arg(rows)
                          .arg(s.rows);
        }
    }
    raw.exec("commit");
    return problem;
}
