/*
 * Records the SQL statements SQLite runs on traced connections and finds where two such records
 * part. SQLite calls Traced without an object, so events reach the living StatementTrace through
 * gTrace, which the constructor sets and the destructor clears. A start event adds an entry, and
 * each row event after it raises the count of the entry its handle last began. SameStatements
 * works on the plain text lists and needs no living trace.
 */
#include "bench/statement_trace.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/data/sqlite.h"

namespace {

StatementTrace* gTrace = nullptr;  // the one recording, if any

// For a statement event the third argument is the sqlite3_stmt and the fourth its SQL with the
// parameters unexpanded; a row event needs the third alone.
int Traced(unsigned kind, void*, void* statement, void* text) {
    if (!gTrace) return 0;
    if (kind == SQLITE_TRACE_STMT) {
        gTrace->started(statement, static_cast<const char*>(text));
    } else if (kind == SQLITE_TRACE_ROW) {
        gTrace->returnedRow(statement);
    }
    return 0;
}

void Trace(sqlite3* connection) {
    sqlite3_trace_v2(connection, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &Traced, nullptr);
}

// Run by SQLite on every connection it opens: each is traced (recording only
// while a trace lives).
int TraceNewConnection(sqlite3* connection, char**, const void*) {
    Trace(connection);
    return SQLITE_OK;
}

// SQLite registers a pointer to a function without parameters but calls it with three, hence the
// cast. Registering and cancelling must pass the same pointer.
void (*NewConnectionHook())() { return reinterpret_cast<void (*)()>(&TraceNewConnection); }

QString Prepared(const char* text) {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    static const QRegularExpression rowid(QStringLiteral(" ?, ?(\"[^\"]*\"\\.)?rowid (?=from )"),
                                          QRegularExpression::CaseInsensitiveOption);
    // White space goes first, because the rowid pattern expects single spaces: "select a, rowid"
    // with a line break before "from t" ends as "select a from t".
    return QString::fromUtf8(text)
        .replace(space, QStringLiteral(" "))
        .trimmed()
        .replace(rowid, QStringLiteral(" "));
}

bool IsTransactionControl(const QString& statement) {
    static const QRegularExpression control(
        QStringLiteral("^(BEGIN|COMMIT|END|SAVEPOINT|RELEASE|ROLLBACK)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return control.match(statement).hasMatch();
}

}  // namespace

StatementTrace::StatementTrace(sqlite3* connection) {
    gTrace = this;
    sqlite3_auto_extension(NewConnectionHook());
    if (connection) Trace(connection);
}

StatementTrace::~StatementTrace() {
    sqlite3_cancel_auto_extension(NewConnectionHook());
    gTrace = nullptr;
}

void StatementTrace::started(void* handle, const char* text) {
    // A trigger's program is reported as a comment.
    if (text && text[0] == '-' && text[1] == '-') return;
    // A statement run again counts its rows afresh.
    std::erase_if(running_, [handle](const auto& entry) { return entry.first == handle; });
    const QString prepared = Prepared(text);
    if (IsTransactionControl(prepared)) return;
    char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(handle));
    // The size before push_back is the index of the entry added next. An index stays valid when
    // the vector grows; a pointer into it would not.
    running_.emplace_back(handle, statements_.size());
    statements_.push_back({prepared, QString::fromUtf8(expanded).trimmed(), 0});
    sqlite3_free(expanded);
}

// Rows of a handle without an entry, such as a statement begun before the trace, are not counted.
void StatementTrace::returnedRow(void* handle) {
    for (const auto& [running, entry] : running_) {
        if (running == handle) ++statements_[entry].rows;
    }
}

QStringList StatementTrace::texts() const {
    QStringList texts;
    for (const TracedStatement& s : statements_) texts << s.text;
    return texts;
}

QString SameStatements(const QStringList& ours, const QStringList& yardstick) {
    const qsizetype common = std::min(ours.size(), yardstick.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (ours[i] != yardstick[i]) {
            // The two statements go in through one arg call, so a "%1" inside the SQL of the first
            // is not taken for a placeholder.
            return QStringLiteral(
                       "statement %1 of %2 (yardstick %3) differs: ours \"%4\", "
                       "yardstick \"%5\"")
                .arg(i + 1)
                .arg(ours.size())
                .arg(yardstick.size())
                .arg(ours[i], yardstick[i]);
        }
    }
    if (ours.size() == yardstick.size()) return {};
    const bool oursLonger = ours.size() > yardstick.size();
    // All common entries matched, so the longer list's entry at index common is its first extra
    // one.
    return QStringLiteral("ours runs %1 statements, the yardstick %2; the first extra: \"%3\"")
        .arg(ours.size())
        .arg(yardstick.size())
        .arg(oursLonger ? ours[common] : yardstick[common]);
}
