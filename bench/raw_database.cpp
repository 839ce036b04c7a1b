/*
 * Runs SQL on a keyed SQLite file through direct sqlite3 calls. A connection keeps one prepared
 * statement per SQL text, and its one-shot calls fetch that statement, bind the values, step it
 * and reset it, so the next user finds it idle. Rows can be taken cell by cell, decoded in bulk to
 * QString, or packed into one buffer. The free functions at the end work on whole files through
 * connections of their own, to count rows or to make and check a backup.
 */
#include "bench/raw_database.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <string>

#include "bench/beside_yardstick.h"
#include "platform/data/sqlite.h"

RawDatabase::RawDatabase(const QString& path, const QString& key, int pageSize) {
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK) {
        throw std::runtime_error("raw open failed");
    }
    const QByteArray bytes = key.toUtf8();
    sqlite3_key(db_, bytes.constData(), int(bytes.size()));
    if (pageSize > 0) {
        exec(QStringLiteral("PRAGMA cipher_page_size = %1").arg(pageSize).toUtf8().constData());
    }
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=FULL");
    exec("PRAGMA foreign_keys=OFF");
}

RawDatabase::~RawDatabase() {
    // Members are destroyed after this body, so the map is emptied by hand first: sqlite3_close_v2
    // puts off the real close while a prepared statement is left.
    statements_.clear();
    sqlite3_close_v2(db_);
}

void RawDatabase::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "";
        sqlite3_free(error);
        throw std::runtime_error(std::string(sql) + ": " + message);
    }
}

sqlite3_stmt* RawDatabase::prepare(const QString& sql) {
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &statement, nullptr) !=
        SQLITE_OK) {
        throw std::runtime_error(std::string("prepare: ") + sqlite3_errmsg(db_));
    }
    return statement;
}

// The map holds pointers, so a returned reference stays good while other texts are added. Asking
// for the same text again gives the same object, which cuts short a read still under way on it. A
// failed prepare leaves an empty entry, and the next call tries again.
RawStatement& RawDatabase::statement(const QString& sql) {
    std::unique_ptr<RawStatement>& kept = statements_[sql];
    if (!kept) kept = std::make_unique<RawStatement>(*this, sql);
    kept->reset();
    sqlite3_clear_bindings(kept->get());
    return *kept;
}

void RawDatabase::run(const QString& sql, const QStringList& values) {
    RawStatement& write = statement(sql);
    write.bindTexts(values);
    write.run();
}

qint64 RawDatabase::holdAll(const QString& sql, const QStringList& values) {
    RawStatement& select = statement(sql);
    select.bindTexts(values);
    return select.holdAll();
}

namespace {

// What `read` takes of the first row of a kept select (a default without
// one), the statement reset after.
template <class Read>
auto FirstRow(RawStatement& select, const QStringList& values, Read read) {
    select.bindTexts(values);
    // The value is taken before the reset, which ends the row. Without a row the result type's
    // default is returned: 0, 0.0 or an empty list.
    const auto value = select.next() ? read(select) : decltype(read(select))();
    select.reset();
    return value;
}

}  // namespace

qint64 RawDatabase::scalar(const QString& sql, const QStringList& values) {
    return FirstRow(statement(sql), values, [](const RawStatement& s) { return s.integer(0); });
}

double RawDatabase::real(const QString& sql, const QStringList& values) {
    return FirstRow(statement(sql), values, [](const RawStatement& s) { return s.real(0); });
}

QStringList RawDatabase::row(const QString& sql, const QStringList& values) {
    return FirstRow(statement(sql), values, [](const RawStatement& s) {
        QStringList cells;
        for (int c = 0; c < sqlite3_column_count(s.get()); ++c) cells << s.text(c);
        return cells;
    });
}

RawStatement::~RawStatement() { sqlite3_finalize(statement_); }

void RawStatement::bindText(int position, const QString& value) {
    const QByteArray bytes = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which die with this call. A null QString is
    // bound as empty text; SQL NULL needs bindNull().
    sqlite3_bind_text(statement_, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

void RawStatement::bindTexts(const QStringList& values) {
    for (int i = 0; i < values.size(); ++i) bindText(i + 1, values[i]);
}

namespace {

int ParameterIndex(sqlite3_stmt* statement, const char* name) {
    const int index = sqlite3_bind_parameter_index(statement, name);
    // SQLite answers 0 for a name the text lacks. Throwing keeps a misspelt name from leaving its
    // parameter NULL unnoticed.
    if (index == 0) throw std::runtime_error(std::string("no parameter ") + name);
    return index;
}

}  // namespace

void RawStatement::bind(const char* name, const QString& value) {
    bindText(ParameterIndex(statement_, name), value);
}

void RawStatement::bind(const char* name, double value) {
    sqlite3_bind_double(statement_, ParameterIndex(statement_, name), value);
}

void RawStatement::bindInteger(const char* name, qint64 value) {
    sqlite3_bind_int64(statement_, ParameterIndex(statement_, name), value);
}

void RawStatement::bindNull(const char* name) {
    sqlite3_bind_null(statement_, ParameterIndex(statement_, name));
}

// The reset at the end or on an error lets go of the read lock and makes the statement ready to
// bind again. A call after false runs the select anew from its first row.
bool RawStatement::next() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    sqlite3_reset(statement_);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string("raw read failed: ") +
                                 sqlite3_errmsg(sqlite3_db_handle(statement_)));
    return false;
}

void RawStatement::reset() {
    sqlite3_reset(statement_);
    holding_ = false;
}

QString RawStatement::text(int column) const {
    // The text is fetched before its length, because fetching may convert the value and change its
    // byte count. A NULL cell gives a null pointer and length 0, hence a null QString.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(statement_, column));
}

double RawStatement::real(int column) const { return sqlite3_column_double(statement_, column); }

qint64 RawStatement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

int RawStatement::column(const QString& name) const {
    const QByteArray wanted = name.toUtf8();
    for (int c = 0; c < sqlite3_column_count(statement_); ++c) {
        if (wanted == sqlite3_column_name(statement_, c)) return c;
    }
    throw std::runtime_error("no column " + wanted.toStdString());
}

bool RawStatement::isNull(int column) const {
    // Ask this before text() or real(): SQLite leaves the type undefined once a cell has been
    // converted.
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

qint64 RawStatement::readAll() {
    qint64 rows = 0;
    const int columns = sqlite3_column_count(statement_);
    // Summed so that the decoding has a result the compiler must keep.
    qint64 characters = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement_)) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, c));
            const QString value = QString::fromUtf8(text, sqlite3_column_bytes(statement_, c));
            characters += value.size();
        }
    }
    sqlite3_reset(statement_);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string("raw read failed: ") +
                                 sqlite3_errmsg(sqlite3_db_handle(statement_)));
    benchmark::DoNotOptimize(characters);
    return rows;
}

// The first call of a pass empties the buffers and later calls append, so cells lie row after row:
// with 3 columns, column 1 of the third row is held_[7]. After the last row the cells stay until
// the next pass begins.
bool RawStatement::holdNext() {
    if (!holding_) {
        held_.clear();
        heldBytes_.clear();
        holding_ = true;
    }
    if (!next()) {
        holding_ = false;
        return false;
    }
    const int columns = sqlite3_column_count(statement_);
    for (int c = 0; c < columns; ++c) {
        HeldCell cell;
        cell.type = sqlite3_column_type(statement_, c);
        switch (cell.type) {
            case SQLITE_INTEGER:
                cell.integer = sqlite3_column_int64(statement_, c);
                break;
            case SQLITE_FLOAT:
                cell.real = sqlite3_column_double(statement_, c);
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const auto* data =
                    cell.type == SQLITE_TEXT
                        ? reinterpret_cast<const char*>(sqlite3_column_text(statement_, c))
                        : static_cast<const char*>(sqlite3_column_blob(statement_, c));
                cell.size = sqlite3_column_bytes(statement_, c);
                // Bytes are packed without separators, so a cell is found by offset and size:
                // after "ab", the text "cde" gets offset 2 and size 3. An offset is used because
                // appending may move the buffer.
                cell.offset = qint64(heldBytes_.size());
                if (cell.size > 0) heldBytes_.append(data, cell.size);
                break;
            }
            default:
                break;
        }
        held_.push_back(cell);
    }
    return true;
}

qint64 RawStatement::holdAll() {
    qint64 rows = 0;
    while (holdNext()) ++rows;
    benchmark::DoNotOptimize(heldBytes_.size());
    return rows;
}

void RawStatement::run() {
    // A write must finish in one step, so a statement that returns a row throws here too. Its
    // bindings outlive the reset.
    if (sqlite3_step(statement_) != SQLITE_DONE) {
        const std::string message = sqlite3_errmsg(sqlite3_db_handle(statement_));
        sqlite3_reset(statement_);
        throw std::runtime_error("raw write failed: " + message);
    }
    sqlite3_reset(statement_);
}

// Failures come back as -1 and not as a throw, which keeps an unreadable file apart from an empty
// table's 0. With a wrong key the prepare fails, as it has to read the schema.
qint64 RowsInFile(const QString& path, const QString& key, const QString& table) {
    if (!QFile::exists(path)) return -1;
    sqlite3* db = nullptr;
    qint64 rows = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        const QByteArray bytes = key.toUtf8();
        sqlite3_key(db, bytes.constData(), int(bytes.size()));
        // The table name is the benchmark's own.
        const QByteArray sql = QStringLiteral("select count(*) from [%1]").arg(table).toUtf8();
        sqlite3_stmt* count = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &count, nullptr) == SQLITE_OK &&
            sqlite3_step(count) == SQLITE_ROW) {
            rows = sqlite3_column_int64(count, 0);
        }
        sqlite3_finalize(count);
    }
    sqlite3_close_v2(db);
    return rows;
}

QString ExpectSettledLines(const QString& path, const QString& key, qint64 lines) {
    return ExpectCount(QStringLiteral("settled lines in ") + QFileInfo(path).fileName(),
                       RowsInFile(path, key, QStringLiteral("结帐清单")), lines);
}

void RawOnlineBackup(RawDatabase& source, const QString& target, const QString& key) {
    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(target).constData(), &copy,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(copy);
        throw std::runtime_error("raw backup: cannot open the copy");
    }
    const QByteArray bytes = key.toUtf8();
    sqlite3_key(copy, bytes.constData(), int(bytes.size()));
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source.handle(), "main");
    // A step of -1 copies all pages in one call. Finishing a null backup does nothing, so both
    // failures share one exit.
    if (!backup || sqlite3_backup_step(backup, -1) != SQLITE_DONE) {
        sqlite3_backup_finish(backup);
        sqlite3_close(copy);
        throw std::runtime_error("raw backup failed");
    }
    sqlite3_backup_finish(backup);
    // Read back through its key, every page from the file, as the program
    // checks its copies.
    sqlite3_db_release_memory(copy);
    sqlite3_stmt* check = nullptr;
    // A sound file yields the single row "ok"; the last step proves that no further row follows.
    // The text is compared before the finalize, which frees it, and the finalize must precede
    // sqlite3_close, which refuses while a statement is left.
    const bool ok =
        sqlite3_prepare_v2(copy, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW &&
        QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok" &&
        sqlite3_step(check) == SQLITE_DONE;
    sqlite3_finalize(check);
    sqlite3_close(copy);
    if (!ok) throw std::runtime_error("raw backup: the copy fails its check");
}
