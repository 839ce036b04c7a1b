#pragma once
#include <QString>
#include <stdexcept>

// Where the program's files are and the installation's own settings.
//
// The database password is a setting of the installation, never text in the
// code: it lives in the file data/club.key of the program folder, readable by
// its owner only (mode 0600), as one line "database_password=<value>" (the
// value runs to the end of the line; lines starting with "#" are comments).
// A new installation starts with the default, the value of the shipped
// template db/installation.conf.in, which is compiled into the program and
// written to the file by the command that creates a new database; the
// program itself never falls back to it.

// A settings file that cannot be read or written, or that holds no usable
// password. The message names the file and never holds the password.
class InstallationError : public std::runtime_error {
  public:
    explicit InstallationError(const QString& message);
    QString message() const { return message_; }

  private:
    QString message_;
};

// The folder of the executable, wherever the program was started from.
// Needs a QCoreApplication.
QString ProgramFolder();

// <programFolder>/data/club.cld
QString DatabaseFilePath(const QString& programFolder);

// <programFolder>/data/club.key
QString DatabasePasswordFilePath(const QString& programFolder);

// The value a new installation starts with (from the shipped template).
QString DefaultDatabasePassword();

// The installation's database password: the settings file's value. A file
// that others may read is narrowed to its owner (with a warning that names
// the file). Throws InstallationError when the file is missing, cannot be
// read or holds no non-empty password.
QString ReadDatabasePassword(const QString& programFolder);

// Writes the settings file (mode 0600, replaced as a whole, folders created).
// Refuses an empty password: the database would not be encrypted.
void WriteDatabasePassword(const QString& programFolder, const QString& password);
