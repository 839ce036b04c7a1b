/*
 * Wraps one prepared statement borrowed from the connection: the constructor acquires it, and the
 * destructor hands it back with the generation and cache entry filled in then. In between, a
 * caller binds values, steps and reads the columns of the current row. Binding and stepping errors
 * end in fail(), which throws SQLite's current message for the connection.
 */
#include "platform/data/statement.h"

#include "platform/data/connection.h"
#include "platform/data/database_error.h"
#include "platform/data/sqlite.h"

void throwSqliteError(sqlite3* db, const QString& statement, const QString& context) {
    // SQLite keeps the message and code of the latest call, so both must be read before anything
    // else uses this connection.
    QString message = QString::fromUtf8(sqlite3_errmsg(db));
    if (!context.isEmpty()) message = context + QStringLiteral(": ") + message;
    throw DatabaseError(message, statement, sqlite3_extended_errcode(db));
}

QString quoteIdentifier(const QString& name) {
    QString inner = name;
    // The name a"b becomes "a""b", which SQL reads as one identifier.
    inner.replace('"', QStringLiteral("\"\""));
    return '"' + inner + '"';
}

Statement::Statement(Connection& connection, const QString& sql, const QString& shown)
    : connection_(connection), sql_(sql), shown_(shown) {
    try {
        stmt_ = connection_.acquireStatement(sql_, &generation_, &cacheEntry_);
    } catch (const DatabaseError& e) {
        // Without a separate shown text the error already names the right statement; otherwise it
        // is thrown again with the same message and code but the caller's text.
        if (shown_.isEmpty()) throw;
        throw DatabaseError(e.message(), shown_, e.code());
    }
}

Statement::~Statement() { connection_.releaseStatement(stmt_, generation_, cacheEntry_); }

int Statement::parameterCount() const { return sqlite3_bind_parameter_count(stmt_); }

QString Statement::parameterName(int index) const {
    const char* name = sqlite3_bind_parameter_name(stmt_, index);
    // SQLite gives a null name for a plain ? parameter and for an index out of range; both read as
    // an empty string.
    return name ? QString::fromUtf8(name) : QString();
}

// Expects what dbvalue::toStored returns. An Int variant not converted first would reach the
// default case and be bound as text, "5" instead of 5.
void Statement::bind(int index, const QVariant& stored) {
    int rc = SQLITE_OK;
    if (!stored.isValid() || stored.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (stored.typeId()) {
            case QMetaType::LongLong:
                rc = sqlite3_bind_int64(stmt_, index, stored.toLongLong());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(stmt_, index, stored.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = stored.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local
                // array is gone before the statement is stepped.
                rc = sqlite3_bind_blob64(stmt_, index, bytes.constData(), bytes.size(),
                                         SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray text = stored.toString().toUtf8();
                rc = sqlite3_bind_text64(stmt_, index, text.constData(), text.size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
        }
    }
    if (rc != SQLITE_OK) fail();
}

void Statement::bind(int index, qint64 value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) fail();
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail();
}

int Statement::run() {
    sqlite3* db = sqlite3_db_handle(stmt_);
    // The total also counts rows changed by triggers, so it serves just to tell whether anything
    // was written. Deleting one row whose trigger deletes three more raises it by 4, while
    // sqlite3_changes() gives 1.
    const int before = sqlite3_total_changes(db);
    while (step()) {
    }
    // sqlite3_changes() keeps the count of the last write; a statement that
    // wrote nothing (DDL, a select run as a write) changed no rows.
    return sqlite3_total_changes(db) == before ? 0 : sqlite3_changes(db);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

QString Statement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

// Reads the row of the last successful step() and copies text and blobs, since SQLite's pointers
// do not outlast the next step.
QVariant Statement::value(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER:
            return qint64(sqlite3_column_int64(stmt_, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt_, column);
        case SQLITE_TEXT: {
            // The text is fetched before its length: fetching may convert the encoding, and
            // sqlite3_column_bytes must measure the result.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
            return QString::fromUtf8(text, sqlite3_column_bytes(stmt_, column));
        }
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
            return QByteArray(data, sqlite3_column_bytes(stmt_, column));
        }
        default:
            return {};
    }
}

void Statement::fail() const { throwSqliteError(sqlite3_db_handle(stmt_), shownSql()); }
