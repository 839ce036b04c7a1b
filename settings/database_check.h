#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

class Connection;

// What is wrong with a database file that is to take the place of the live
// one (a backup to restore, a compacted copy), found before anything is
// swapped.
enum class DatabaseCopyProblem {
    None,
    Unreadable,     // cannot be read at all
    WrongPassword,  // encrypted with another installation's key
    Damaged,        // cut short, damaged, a plain SQLite file, or not the system's schema
};

// Opens the file with `key` on a connection of its own, runs PRAGMA
// quick_check and looks for every table of the schema. The file may be
// written to (the connection switches it to WAL); it is closed again.
DatabaseCopyProblem CheckDatabaseCopy(const QString& path, const QString& key);

// The tables of the program's schema, by name.
QStringList SchemaTableNames();

// Every table of the open database (sqlite_sequence included) with its rows.
QMap<QString, qint64> TableRowCounts(Connection& db);

// type, name and statement of every schema object, one text each, sorted.
QStringList SchemaObjects(Connection& db);
