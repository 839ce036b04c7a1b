#pragma once
// The yardstick's side of a benchmark: the same encrypted file opened through
// raw sqlite3 calls, configured as the data layer configures its connection.
#include <QString>
#include <QStringList>
#include <memory>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;
class RawStatement;

class RawDatabase {
  public:
    // `pageSize` is the file's cipher page size; 0 leaves the library's default.
    RawDatabase(const QString& path, const QString& key, int pageSize = 0);
    ~RawDatabase();
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    sqlite3* handle() const { return db_; }
    void exec(const char* sql);
    sqlite3_stmt* prepare(const QString& sql);
    // The statement of `sql`, prepared on its first use and kept for the
    // connection's life, as the data layer keeps its own; reset, its
    // bindings cleared.
    RawStatement& statement(const QString& sql);
    // The first column of the first row of a select (0 without a row): the
    // figure a benchmark's check reads.
    qint64 scalar(const QString& sql);
    double real(const QString& sql);

  private:
    sqlite3* db_ = nullptr;
    std::unordered_map<QString, std::unique_ptr<RawStatement>> statements_;
};

// A prepared statement, finalized when it goes.
class RawStatement {
  public:
    RawStatement(RawDatabase& db, const QString& sql) : statement_(db.prepare(sql)) {}
    ~RawStatement();
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;
    sqlite3_stmt* get() const { return statement_; }
    void bindText(int position, const QString& value);
    // By the parameter's name as the program's texts write it (":zdh").
    void bind(const char* name, const QString& value);
    void bind(const char* name, double value);
    void bindInteger(const char* name, qint64 value);
    void bindNull(const char* name);
    // Steps to the end; returns the rows seen, each cell read into a QString.
    qint64 readAll();
    void run();  // a write, then reset

    // Row by row: next() steps to the next row, false (and reset) at the end;
    // the columns of the current row by position.
    bool next();
    void reset();
    QString text(int column) const;
    double real(int column) const;
    qint64 integer(int column) const;
    bool isNull(int column) const;
    // The position of a column of the result by its name (-1 when absent).
    int column(const QString& name) const;

  private:
    sqlite3_stmt* statement_;
};

// The rows of `table` in the encrypted file at `path` opened with `key`, -1
// when the file cannot be opened or read with it: what a check counts in a
// copy, a backup or a compacted file.
qint64 RowsInFile(const QString& path, const QString& key, const QString& table);

// A check of a copy (a backup, a compacted file): empty when the file opens
// with `key` and its [结帐清单] holds `lines` rows, else what differs.
QString ExpectSettledLines(const QString& path, const QString& key, qint64 lines);

// SQLite's online backup of the open `source` into a new file `target` keyed
// with `key`, through raw calls, then read back and quick-checked.
void RawOnlineBackup(RawDatabase& source, const QString& target, const QString& key);
