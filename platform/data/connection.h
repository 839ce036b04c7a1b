#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class Query;

// The one connection to the encrypted database file (in place of an ADO
// connection on Jet). WAL, synchronous FULL, a busy time-out of 5 s, foreign
// keys off. Transactions nest through savepoints; use TransactionGuard rather
// than begin/commit by hand. Every failure throws DatabaseError.
//
// The connection must outlive the queries that use it. It keeps the prepared
// statements of recent statement texts for reuse; none is held between calls.
class Connection {
  public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing file with its key. A missing file (which is not
    // created), an empty file, a wrong key or a file that is no database
    // throws DatabaseError naming the file. Closes a connection that is open.
    void open(const QString& path, const QString& key);
    // Creates a new, empty encrypted file (and its missing folders); refuses
    // when the file exists or the key is empty.
    void create(const QString& path, const QString& key);
    // Closes the file; an open transaction is rolled back and every query
    // open on this connection is closed (its rows were of this file).
    void close();
    bool isOpen() const;
    QString path() const;

    // Runs a script of several statements (schema, rows of a new database),
    // one after the other; the failing statement is named in the error.
    void executeScript(const QString& sql);
    qint64 lastInsertId() const;

    // begin() opens a transaction or, inside one, a savepoint; commit() and
    // rollback() end the innermost level. Rolling back an inner level keeps
    // what the outer levels wrote; rolling back the outermost drops it all.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const;

    // Work that must follow the data it shows (board icons, counters,
    // previews, messages): registered inside a transaction it runs once,
    // in order, after the outermost commit, and is dropped when its level is
    // rolled back; outside a transaction it runs at once. Each piece runs on
    // its own (RunAfterCommit): a failure is reported, the others still run,
    // and commit() returns as after success.
    void afterCommit(std::function<void()> work);

    // A consistent copy of the open database into `targetPath` with the same
    // key (SQLite's online backup, which reads through this connection and so
    // includes writes still in the WAL). The copy is written beside the
    // target, checked (read back through its key, PRAGMA quick_check) and
    // only then renamed over it, so a failed backup leaves an existing target
    // as it was (BackUpOpenDatabase).
    void backupTo(const QString& targetPath) const;

    sqlite3* handle() const;

  private:
    friend class Statement;
    friend class TransactionGuard;
    friend class Query;
    void configure();
    void abandonTransaction() noexcept;
    // Ends the innermost level; returns the work to run when it was the outermost.
    std::vector<std::function<void()>> releaseLevel();
    void runAfterCommitWork(std::vector<std::function<void()>> work);
    void run(const QString& sql);
    void requireOpen(const QString& statement = {}) const;
    // A prepared statement of recent texts, lent out to one user at a time.
    struct CachedStatement {
        sqlite3_stmt* statement = nullptr;
        bool lent = false;
    };
    // The text is looked up once: the borrower keeps its cache entry (null
    // when the statement is its own, not cached) and hands it back with it.
    sqlite3_stmt* acquireStatement(const QString& sql, quint64* generation,
                                   CachedStatement** entry);
    void releaseStatement(sqlite3_stmt* statement, quint64 generation, CachedStatement* entry);
    void dropStatements();

    sqlite3* db_ = nullptr;
    QString path_;
    QString key_;
    int depth_ = 0;
    // The work registered at each open level; index 0 is the outermost.
    std::vector<std::vector<std::function<void()>>> afterCommit_;
    quint64 generation_ = 0;  // counts opens, so a statement of an old file is never reused
    // Node-based, so an entry lent out stays where it is while others are added.
    std::unordered_map<QString, CachedStatement> statements_;
    QSet<Query*> queries_;
};

// A unit of database work: created at its start, commit() at its end; the
// destructor rolls back when it is left without commit. Nests inside another.
class TransactionGuard {
  public:
    explicit TransactionGuard(Connection& connection);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;
    void commit();
    // Runs `work` after the outermost commit (Connection::afterCommit).
    void afterCommit(std::function<void()> work);

  private:
    Connection& connection_;
    bool done_ = false;
};
