/*
 * Keeps test files inside one temporary folder, with data/ made up front so a database can be
 * created there.
 */
#include "support/temp_program_folder.h"

#include <QDir>

TempProgramFolder::TempProgramFolder() { QDir(dir_.path()).mkpath("data"); }

QString TempProgramFolder::databasePath() const { return file("data/club.cld"); }

QString TempProgramFolder::file(const QString& relative) const {
    return QDir(dir_.path()).filePath(relative);
}
