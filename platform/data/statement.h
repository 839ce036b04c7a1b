#pragma once
#include <QString>
#include <QVariant>

#include "platform/data/connection.h"

struct sqlite3;
struct sqlite3_stmt;

// A prepared statement borrowed from the connection for one call: bound,
// stepped and returned (reset) when it goes out of scope. Used inside this
// layer only; the rest of the program works through Query.
class Statement {
  public:
    // `shown` is the text errors name, when the text run differs from the
    // one the caller wrote.
    Statement(Connection& connection, const QString& sql, const QString& shown = {});
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* handle() const { return stmt_; }
    const QString& sql() const { return sql_; }
    // The text errors name.
    const QString& shownSql() const { return shown_.isEmpty() ? sql_ : shown_; }

    int parameterCount() const;
    QString parameterName(int index) const;  // 1-based, with its prefix (":zdh")
    // Binds a value in the stored form of dbvalue::toStored.
    void bind(int index, const QVariant& stored);
    void bind(int index, qint64 value);

    // Steps once: true when a row is ready, false when the statement is done.
    bool step();
    // Steps to the end (a write); returns the rows it changed.
    int run();

    int columnCount() const;
    QString columnName(int column) const;
    QVariant value(int column) const;  // null, qint64, double, QString or QByteArray

    [[noreturn]] void fail() const;

  private:
    Connection& connection_;
    QString sql_;
    QString shown_;
    sqlite3_stmt* stmt_ = nullptr;
    quint64 generation_ = 0;
    Connection::CachedStatement* cacheEntry_ = nullptr;  // null when not cached
};

// Throws DatabaseError with SQLite's current message for `db`.
[[noreturn]] void throwSqliteError(sqlite3* db, const QString& statement,
                                   const QString& context = {});

// An identifier quoted for SQL text ("name", with inner quotes doubled).
QString quoteIdentifier(const QString& name);
