#pragma once
#include <QString>

// CreateNewDatabase with the schema and rows given as text instead of the
// compiled-in scripts; what a new database holds is otherwise the same.
// Lets tests check that a failing script leaves no file behind.
void CreateDatabaseFromScripts(const QString& path, const QString& key,
                               const QString& superUserPassword, const QString& schema,
                               const QString& initialRows);
