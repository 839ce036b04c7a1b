#pragma once
// The yardstick's side of a benchmark: the same encrypted file opened through
// raw sqlite3 calls, configured as the data layer configures its connection.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <unordered_map>
#include <vector>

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
    // A statement kept as statement() keeps it, its ?1, ?2 ... bound to
    // `values` in order, run once:
    void run(const QString& sql, const QStringList& values = {});  // a write
    // A select's rows held as RawStatement::holdAll() holds them; their number.
    qint64 holdAll(const QString& sql, const QStringList& values = {});
    // The first column of the first row (0 without a row): the figure a
    // benchmark's check reads.
    qint64 scalar(const QString& sql, const QStringList& values = {});
    double real(const QString& sql, const QStringList& values = {});
    // The cells of the first row as text; empty without a row.
    QStringList row(const QString& sql, const QStringList& values = {});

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
    // ?1, ?2 ... bound to `values` in order.
    void bindTexts(const QStringList& values);
    // By the parameter's name as the program's texts write it (":zdh").
    void bind(const char* name, const QString& value);
    void bind(const char* name, double value);
    void bindInteger(const char* name, qint64 value);
    void bindNull(const char* name);
    // Steps to the end; returns the rows seen, each cell read into a QString
    // (for a side whose program reads every cell as text).
    qint64 readAll();
    // Steps to the end holding every row as the data layer holds the rows of
    // a query it opens: numbers as they are, text and blobs as bytes side by
    // side in one buffer, no QString made; returns the rows held. What a
    // yardstick of a list the program opens reads.
    qint64 holdAll();
    // The next row held as holdAll() holds it (false, and reset, at the end);
    // its cells stay readable below, for the few a program reads as text.
    bool holdNext();
    void run();  // a write, then reset

    // Row by row: next() steps to the next row, false (and reset) at the end;
    // the columns of the current row by position.
    bool next();
    void reset();
    QString text(int column) const;
    double real(int column) const;
    qint64 integer(int column) const;
    bool isNull(int column) const;
    // The position of a column of the result by its name (throws when absent).
    int column(const QString& name) const;

  private:
    struct HeldCell {
        int type = 0;
        int size = 0;  // bytes of text or blob
        union {
            qint64 integer = 0;
            double real;
            qint64 offset;  // where its bytes start
        };
    };
    sqlite3_stmt* statement_;
    std::vector<HeldCell> held_;
    QByteArray heldBytes_;
    bool holding_ = false;  // a pass of holdNext() under way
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
