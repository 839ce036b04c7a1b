#pragma once
// The statements run while a trace lives, on the connection it is given and
// on every connection opened meanwhile (SQLite's statement trace): each as
// prepared, to compare two sides' statements (SameStatements), and as run,
// its bound values written into it, with the rows it returned, to replay
// them (Replay). Transaction control (BEGIN, COMMIT, END, SAVEPOINT,
// RELEASE, ROLLBACK) is left out, as the data layer nests savepoints where
// a yardstick opens one transaction; so are the programs of triggers, which
// run inside their statement.
//
// One trace at a time. Its callbacks stay on the connections, idle, when it
// goes: a side may have closed the one it was given. Not around
// sqlcipher_export: SQLCipher crashes when a connection with a trace exports.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

struct sqlite3;

struct TracedStatement {
    // As prepared, its white space collapsed and without the rowid the data
    // layer appends to the columns of an editable select.
    QString text;
    QString sql;  // as run, the bound values in it
    qint64 rows = 0;
};

class StatementTrace {
  public:
    explicit StatementTrace(sqlite3* connection);
    ~StatementTrace();
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

    const std::vector<TracedStatement>& statements() const { return statements_; }
    // The statements as prepared, in order.
    QStringList texts() const;

    void started(void* handle, const char* text);
    void returnedRow(void* handle);

  private:
    std::vector<TracedStatement> statements_;
    std::vector<std::pair<void*, size_t>> running_;  // a statement's handle, its entry
};

// Empty when both lists are the same, else where they part.
QString SameStatements(const QStringList& ours, const QStringList& yardstick);
