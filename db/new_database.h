#pragma once
#include <QString>

// Creates a new database file at `path`, encrypted with `key`, holding the
// schema and the rows that come with a new database. The operator
// "超级用户" gets `superUserPassword` in the stored password form.
// Refuses (DatabaseError) when the file exists; creates missing folders.
void CreateNewDatabase(const QString& path, const QString& key, const QString& superUserPassword);

// The schema (the tables and every index) and the rows of a new database, as
// compiled into the program.
QString SchemaScript();
// The indexes a year of data needs (part of SchemaScript()); each statement
// creates one index only when it is missing.
QString IndexesScript();
QString InitialRowsScript();
