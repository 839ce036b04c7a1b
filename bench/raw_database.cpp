#include "bench/raw_database.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <stdexcept>
#include <string>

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

RawDatabase::~RawDatabase() { sqlite3_close_v2(db_); }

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

RawStatement::~RawStatement() { sqlite3_finalize(statement_); }

void RawStatement::bindText(int position, const QString& value) {
    const QByteArray bytes = value.toUtf8();
    sqlite3_bind_text(statement_, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

qint64 RawStatement::readAll() {
    qint64 rows = 0;
    const int columns = sqlite3_column_count(statement_);
    qint64 characters = 0;
    while (sqlite3_step(statement_) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, c));
            const QString value = QString::fromUtf8(text, sqlite3_column_bytes(statement_, c));
            characters += value.size();
        }
    }
    sqlite3_reset(statement_);
    benchmark::DoNotOptimize(characters);
    return rows;
}

void RawStatement::run() {
    if (sqlite3_step(statement_) != SQLITE_DONE) throw std::runtime_error("raw write failed");
    sqlite3_reset(statement_);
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
    if (!backup || sqlite3_backup_step(backup, -1) != SQLITE_DONE) {
        sqlite3_backup_finish(backup);
        sqlite3_close(copy);
        throw std::runtime_error("raw backup failed");
    }
    sqlite3_backup_finish(backup);
    sqlite3_close(copy);
}
