#pragma once
// A yardstick made of exactly the statements ours ran: they are recorded on
// our connection during one untimed run of ours, each with its bound values
// written into it and the rows it returned, and replayed through raw sqlite3
// in one transaction, every cell read as text. The replay checks itself: each
// statement must return as many rows as it did for ours.
#include <QString>
#include <vector>

class RawDatabase;
struct sqlite3;

struct RecordedStatement {
    QString sql;  // as run, the bound values in it
    qint64 rows = 0;
};

// Records the statements run on `connection` while it lives; transaction
// control and the programs of triggers are left out.
class StatementRecorder {
  public:
    explicit StatementRecorder(sqlite3* connection);
    ~StatementRecorder();
    StatementRecorder(const StatementRecorder&) = delete;
    StatementRecorder& operator=(const StatementRecorder&) = delete;
    const std::vector<RecordedStatement>& statements() const { return statements_; }

  private:
    static int record(unsigned kind, void* context, void* statement, void* text);
    sqlite3* connection_;
    std::vector<RecordedStatement> statements_;
    std::vector<std::pair<void*, size_t>> current_;  // statement handle, its entry
};

// Runs the statements in one transaction; empty when each returned the rows
// it returned for ours, else what differs.
QString Replay(RawDatabase& raw, const std::vector<RecordedStatement>& statements);
