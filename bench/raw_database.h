#pragma once
// The yardstick's side of a benchmark: the same encrypted file opened through
// raw sqlite3 calls, configured as the data layer configures its connection.
#include <QString>
#include <QStringList>

struct sqlite3;
struct sqlite3_stmt;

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

  private:
    sqlite3* db_ = nullptr;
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
    // Steps to the end; returns the rows seen, each cell read into a QString.
    qint64 readAll();
    void run();  // a write, then reset

  private:
    sqlite3_stmt* statement_;
};

// SQLite's online backup of the open `source` into a new file `target` keyed
// with `key`, through raw calls.
void RawOnlineBackup(RawDatabase& source, const QString& target, const QString& key);
