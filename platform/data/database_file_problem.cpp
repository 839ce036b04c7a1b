#include "platform/data/database_file_problem.h"

#include <QFile>
#include <QFileInfo>

#include "platform/data/connection.h"
#include "platform/data/database_error.h"
#include "platform/data/sqlite.h"

namespace {

// The first bytes of an SQLite file that is not encrypted.
constexpr char kPlainSqliteHeader[] = "SQLite format 3";  // and its terminating zero
// SQLite pages are a power of two from 512 bytes, so every whole database file
// is a multiple of 512 bytes long.
constexpr qint64 kSmallestPage = 512;

// What the file shows before it is opened; none when it looks like ours.
std::optional<DatabaseFileProblem> ProblemOfTheFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return DatabaseFileProblem::Missing;
    if (!info.isFile() || info.size() == 0) return DatabaseFileProblem::Damaged;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return DatabaseFileProblem::Unreadable;
    const QByteArray head = file.read(sizeof kPlainSqliteHeader);
    file.close();
    if (head == QByteArray(kPlainSqliteHeader, sizeof kPlainSqliteHeader)) {
        return DatabaseFileProblem::Damaged;  // a database, but not an encrypted one of ours
    }
    if (info.size() % kSmallestPage != 0) return DatabaseFileProblem::Damaged;
    return std::nullopt;
}

}  // namespace

DatabaseFileProblem DiagnoseOpenFailure(const QString& path, const DatabaseError& error) {
    if (const auto problem = ProblemOfTheFile(path)) return *problem;
    switch (error.code() & 0xff) {
        case SQLITE_NOTADB:
            return DatabaseFileProblem::WrongPassword;
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return DatabaseFileProblem::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return DatabaseFileProblem::Busy;
        default:
            // The password fits (or the file cannot be read at all): what
            // failed is reading or writing the file or its folder.
            return DatabaseFileProblem::Unreadable;
    }
}

std::optional<DatabaseFileProblem> OpenDiagnosed(Connection& connection, const QString& path,
                                                 const QString& key) {
    try {
        connection.open(path, key);
        return std::nullopt;
    } catch (const DatabaseError& e) {
        connection.close();
        return DiagnoseOpenFailure(path, e);
    }
}

DatabaseFileProblem DiagnoseDatabaseFile(const QString& path, const QString& key) {
    if (const auto problem = ProblemOfTheFile(path)) return *problem;
    Connection probe;
    return OpenDiagnosed(probe, path, key).value_or(DatabaseFileProblem::Unreadable);
}
