#pragma once
#include <QString>
#include <optional>

class Connection;
class DatabaseError;

// Why a database file cannot be opened: missing; not readable or writable by
// this user (or its folder not writable); damaged or no encrypted database at
// all (empty, cut short, a plain SQLite file, not a file); encrypted with
// another password; or held by another program. A file whose first page is
// damaged cannot be told from one with another password.
enum class DatabaseFileProblem { Missing, Unreadable, Damaged, WrongPassword, Busy };

// Opens `connection` on the file with `key` (Connection::open, the one key
// derivation of the open); none when it is open, else why it failed, told
// from the file itself and the open's own error.
std::optional<DatabaseFileProblem> OpenDiagnosed(Connection& connection, const QString& path,
                                                 const QString& key);

// Why `error`, thrown by opening `path`, happened.
DatabaseFileProblem DiagnoseOpenFailure(const QString& path, const DatabaseError& error);

// The diagnosis of a file that will not open, with a connection of its own;
// a file that opens after all counts as Unreadable (what failed was reading
// or writing it, not its key).
DatabaseFileProblem DiagnoseDatabaseFile(const QString& path, const QString& key);
