#pragma once
#include <QString>
#include <optional>

#include "platform/data/database_file_problem.h"

class TvexmorDMForm;

// Opens the data module on the installation's database (DatabaseFilePath)
// with the installation's database password, read here once and handed to
// the connection. Throws InstallationError when the password setting is
// missing or unreadable; returns why the file would not open otherwise, none
// when it is open.
std::optional<DatabaseFileProblem> OpenInstallationDatabase(TvexmorDMForm& dataModule,
                                                            const QString& programFolder);
