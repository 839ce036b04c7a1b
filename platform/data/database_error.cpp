/*
 * Joins message and statement into the what() text at construction, and sorts SQLite result codes
 * into faults on request.
 */
#include "platform/data/database_error.h"

#include "platform/data/sqlite.h"

namespace {

std::string describe(const QString& message, const QString& statement) {
    if (statement.isEmpty()) return message.toStdString();
    return (message + QStringLiteral("\nSQL: ") + statement).toStdString();
}

}  // namespace

// The base is initialized before the members, so describe() must read the parameters, not message_
// or statement_.
DatabaseError::DatabaseError(const QString& message, const QString& statement, int code)
    : std::runtime_error(describe(message, statement)),
      message_(message),
      statement_(statement),
      code_(code) {}

DatabaseFault DatabaseError::fault() const {
    // For example, 517 (SQLITE_BUSY_SNAPSHOT) is 0x205; the mask leaves 5, SQLITE_BUSY.
    switch (code_ & 0xff) {  // the primary code of an extended one
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return DatabaseFault::Busy;
        case SQLITE_FULL:
            return DatabaseFault::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return DatabaseFault::ReadOnly;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
            return DatabaseFault::Damaged;
        // Code 0, the default when no SQLite code is passed, also ends here.
        default:
            return DatabaseFault::Other;
    }
}
