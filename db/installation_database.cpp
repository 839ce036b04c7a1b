/*
 * Opens the data module on the installation's database file, leaving it closed when the open
 * fails.
 */
#include "db/installation_database.h"

#include "db/data_module.h"
#include "db/installation.h"

std::optional<DatabaseFileProblem> OpenInstallationDatabase(TvexmorDMForm& dataModule,
                                                            const QString& programFolder) {
    const QString path = DatabaseFilePath(programFolder);
    // Read before close(), so a throw here leaves the module as it was.
    const QString password = ReadDatabasePassword(programFolder);
    dataModule.close();
    const std::optional<DatabaseFileProblem> problem =
        OpenDiagnosed(dataModule.mainADOC, path, password);
    if (problem) dataModule.close();
    return problem;
}
