#include "platform/data/connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>
#include <cstdio>
#include <exception>

#include "platform/data/database_backup.h"
#include "platform/data/database_error.h"
#include "platform/data/database_sidecars.h"
#include "platform/data/private_files.h"
#include "platform/data/query.h"
#include "platform/data/run_after_commit.h"
#include "platform/data/sqlite.h"
#include "platform/data/statement.h"

namespace {

constexpr int kBusyTimeoutMs = 5000;
constexpr size_t kMaxCachedStatements = 200;

QString savepointName(int level) { return QStringLiteral("club_level_%1").arg(level); }

void applyKey(sqlite3* db, const QString& key) {
    const QByteArray bytes = key.toUtf8();
    if (sqlite3_key(db, bytes.constData(), int(bytes.size())) != SQLITE_OK) {
        throwSqliteError(db, {}, QStringLiteral("Cannot set the database key"));
    }
}

// Reading the schema is the first read of the file, so it is where a wrong
// key or a file that is no database shows.
void verifyReadable(sqlite3* db, const QString& path) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &error);
    const QString message = error ? QString::fromUtf8(error) : QString();
    sqlite3_free(error);
    if (rc == SQLITE_NOTADB) {
        throw DatabaseError(
            QStringLiteral("Cannot open the database file %1: the password is wrong or the file "
                           "is not a database.")
                .arg(QDir::toNativeSeparators(path)),
            {}, rc);
    }
    if (rc != SQLITE_OK) {
        throw DatabaseError(QStringLiteral("Cannot open the database file %1: %2")
                                .arg(QDir::toNativeSeparators(path), message),
                            {}, sqlite3_extended_errcode(db));
    }
}

}  // namespace

Connection::Connection() = default;

Connection::~Connection() {
    try {
        close();
    } catch (const DatabaseError&) {
        // close() does not throw on an open handle; nothing to report here.
    }
}

void Connection::open(const QString& path, const QString& key) {
    close();
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.exists()) {
        throw DatabaseError(QStringLiteral("The database file %1 does not exist.").arg(shown));
    }
    if (!info.isFile()) {
        throw DatabaseError(QStringLiteral("The database path %1 is not a file.").arg(shown));
    }
    // SQLite takes an empty file for an empty database; here it is a damaged one.
    if (info.size() == 0) {
        throw DatabaseError(
            QStringLiteral("The database file %1 is empty, not a database.").arg(shown));
    }
    NarrowDatabaseFilesToOwner(path);
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString message =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throw DatabaseError(
            QStringLiteral("Cannot open the database file %1: %2").arg(shown, message), {}, rc);
    }
    try {
        applyKey(db, key);
        verifyReadable(db, path);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    db_ = db;
    path_ = path;
    key_ = key;
    ++generation_;
    try {
        configure();
    } catch (const DatabaseError& e) {
        close();
        throw DatabaseError(
            QStringLiteral("Cannot open the database file %1: %2").arg(shown, e.message()),
            e.statement(), e.code());
    }
}

void Connection::create(const QString& path, const QString& key) {
    close();
    const QString shown = QDir::toNativeSeparators(path);
    if (QFileInfo::exists(path)) {
        throw DatabaseError(QStringLiteral("The database file %1 already exists.").arg(shown));
    }
    // Without a key SQLCipher would write the file in clear.
    if (key.isEmpty()) {
        throw DatabaseError(QStringLiteral("A new database file needs a password: %1").arg(shown));
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Private from the start; SQLite gives its "-wal" and "-shm" the same mode.
    CreatePrivateFile(path);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const QString message =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        QFile::remove(path);
        throw DatabaseError(
            QStringLiteral("Cannot create the database file %1: %2").arg(shown, message));
    }
    db_ = db;
    path_ = path;
    key_ = key;
    ++generation_;
    try {
        applyKey(db_, key);
        configure();  // switching to WAL writes the first page
    } catch (const DatabaseError& e) {
        close();
        QFile::remove(path);
        RemoveDatabaseSidecars(path);
        throw DatabaseError(
            QStringLiteral("Cannot create the database file %1: %2").arg(shown, e.message()),
            e.statement(), e.code());
    }
}

void Connection::configure() {
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    run(QStringLiteral("PRAGMA foreign_keys=OFF"));
    {
        Statement journal(*this, QStringLiteral("PRAGMA journal_mode=WAL"));
        const QString mode = journal.step() ? journal.value(0).toString() : QString();
        if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
            throw DatabaseError(
                QStringLiteral("The database cannot use WAL journal mode (it reports \"%1\").")
                    .arg(mode),
                journal.sql());
        }
    }
    run(QStringLiteral("PRAGMA synchronous=FULL"));
}

void Connection::close() {
    if (!db_) return;
    for (Query* query : std::as_const(queries_)) query->close();
    dropStatements();
    // An open transaction is rolled back by closing; statements of another
    // owner (none are expected) keep the handle alive until they finish.
    if (sqlite3_close(db_) != SQLITE_OK) sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
    key_.clear();
    depth_ = 0;
    afterCommit_.clear();
}

bool Connection::isOpen() const { return db_ != nullptr; }

QString Connection::path() const { return path_; }

sqlite3* Connection::handle() const { return db_; }

void Connection::requireOpen(const QString& statement) const {
    if (!db_) throw DatabaseError(QStringLiteral("The database is not open."), statement);
}

void Connection::run(const QString& sql) {
    Statement statement(*this, sql);
    statement.run();
}

void Connection::executeScript(const QString& sql) {
    requireOpen();
    const QByteArray text = sql.toUtf8();
    const char* next = text.constData();
    const char* end = next + text.size();
    while (next < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(db_, next, int(end - next), &stmt, &tail);
        const QString current = QString::fromUtf8(next, tail ? tail - next : end - next).trimmed();
        if (rc != SQLITE_OK) throwSqliteError(db_, current);
        if (!stmt) break;  // only blanks or comments remain
        int step = SQLITE_ROW;
        while (step == SQLITE_ROW) step = sqlite3_step(stmt);
        if (step != SQLITE_DONE) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
            sqlite3_finalize(stmt);
            throw DatabaseError(message, current, sqlite3_extended_errcode(db_));
        }
        sqlite3_finalize(stmt);
        next = tail;
    }
}

qint64 Connection::lastInsertId() const {
    requireOpen();
    return sqlite3_last_insert_rowid(db_);
}

void Connection::begin() {
    requireOpen();
    run(QStringLiteral("SAVEPOINT ") + savepointName(depth_ + 1));
    ++depth_;
    afterCommit_.resize(depth_);
}

void Connection::commit() { runAfterCommitWork(releaseLevel()); }

std::vector<std::function<void()>> Connection::releaseLevel() {
    requireOpen();
    if (depth_ == 0) throw DatabaseError(QStringLiteral("Commit without a transaction."));
    if (sqlite3_get_autocommit(db_)) {
        // SQLite already rolled the whole transaction back after an error.
        depth_ = 0;
        afterCommit_.clear();
        throw DatabaseError(QStringLiteral("The transaction was rolled back by the database."));
    }
    run(QStringLiteral("RELEASE ") + savepointName(depth_));
    --depth_;
    // An inner level's work waits for its parent; the outermost hands it out.
    std::vector<std::function<void()>> work = std::move(afterCommit_.back());
    afterCommit_.pop_back();
    if (depth_ > 0) {
        auto& parent = afterCommit_.back();
        for (auto& w : work) parent.push_back(std::move(w));
        return {};
    }
    return work;
}

void Connection::afterCommit(std::function<void()> work) {
    if (depth_ == 0) {
        std::vector<std::function<void()>> now;
        now.push_back(std::move(work));
        runAfterCommitWork(std::move(now));
        return;
    }
    afterCommit_.back().push_back(std::move(work));
}

void Connection::runAfterCommitWork(std::vector<std::function<void()>> work) {
    for (auto& w : work) RunAfterCommit(w);
}

void Connection::rollback() {
    requireOpen();
    if (depth_ == 0) throw DatabaseError(QStringLiteral("Rollback without a transaction."));
    if (sqlite3_get_autocommit(db_)) {
        // Already rolled back as a whole by SQLite: nothing of any level is left.
        --depth_;
        afterCommit_.resize(depth_);
        return;
    }
    const QString name = savepointName(depth_);
    run(QStringLiteral("ROLLBACK TO ") + name);
    run(QStringLiteral("RELEASE ") + name);
    --depth_;
    afterCommit_.resize(depth_);
}

int Connection::transactionDepth() const { return depth_; }

void Connection::abandonTransaction() noexcept {
    if (db_ && !sqlite3_get_autocommit(db_)) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    depth_ = 0;
    afterCommit_.clear();
}

void Connection::backupTo(const QString& targetPath) const {
    requireOpen();
    BackUpOpenDatabase(db_, path_, key_, targetPath);
}

namespace {

// Prepares the one statement of `sql`; a text with a second statement is
// refused, since that one would silently not run.
sqlite3_stmt* PrepareOne(sqlite3* db_, const QString& sql) {
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt, &tail) != SQLITE_OK) {
        throwSqliteError(db_, sql);
    }
    if (!stmt) throw DatabaseError(QStringLiteral("The statement is empty."), sql);
    // A second statement in the text would silently not run.
    const char* end = text.constData() + text.size();
    if (tail && tail < end) {
        sqlite3_stmt* rest = nullptr;
        const int rc = sqlite3_prepare_v2(db_, tail, int(end - tail), &rest, nullptr);
        const bool more = rc != SQLITE_OK || rest;
        sqlite3_finalize(rest);
        if (more) {
            sqlite3_finalize(stmt);
            throw DatabaseError(QStringLiteral("The text holds more than one statement."), sql);
        }
    }
    return stmt;
}

}  // namespace

sqlite3_stmt* Connection::acquireStatement(const QString& sql, quint64* generation,
                                           CachedStatement** entry) {
    requireOpen(sql);
    *generation = generation_;
    *entry = nullptr;
    auto cached = statements_.find(sql);
    if (cached != statements_.end()) {
        if (!cached->second.lent) {
            cached->second.lent = true;
            *entry = &cached->second;
            return cached->second.statement;
        }
        // The same text while its statement is lent (a nested use): one of its own.
        return PrepareOne(db_, sql);
    }
    sqlite3_stmt* stmt = PrepareOne(db_, sql);
    if (statements_.size() < kMaxCachedStatements) {
        CachedStatement& added = statements_[sql];
        added = {stmt, true};
        *entry = &added;
    }
    return stmt;
}

void Connection::releaseStatement(sqlite3_stmt* statement, quint64 generation,
                                  CachedStatement* entry) {
    if (!statement) return;
    // A statement of a file since closed is its borrower's to finalize; its
    // entry went with the cache.
    if (!db_ || generation != generation_ || !entry) {
        sqlite3_finalize(statement);
        return;
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    entry->lent = false;
}

void Connection::dropStatements() {
    // Lent statements are finalized by their borrowers when they hand them back.
    for (auto& [sql, cached] : statements_) {
        if (!cached.lent) sqlite3_finalize(cached.statement);
    }
    statements_.clear();
}

TransactionGuard::TransactionGuard(Connection& connection) : connection_(connection) {
    connection_.begin();
}

TransactionGuard::~TransactionGuard() {
    if (done_) return;
    try {
        connection_.rollback();
    } catch (const DatabaseError& e) {
        // A destructor cannot throw; the failure is reported and, as the level
        // could not be undone on its own, the whole transaction is abandoned.
        qCritical("Rollback failed: %s", e.what());
        connection_.abandonTransaction();
    }
}

void TransactionGuard::commit() {
    if (done_) throw DatabaseError(QStringLiteral("The transaction is already committed."));
    std::vector<std::function<void()>> work = connection_.releaseLevel();
    // Committed: a failure of the work that follows must not roll back.
    done_ = true;
    connection_.runAfterCommitWork(std::move(work));
}

void TransactionGuard::afterCommit(std::function<void()> work) {
    connection_.afterCommit(std::move(work));
}
