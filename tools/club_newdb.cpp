// club-newdb: creates a new database file with the rows that come with it.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "db/installation.h"
#include "db/new_database.h"
#include "platform/data/database_error.h"
#include "tools/first_password.h"

namespace {

// Scripts and the tests rely on these numbers, and the help text states them, so change all of
// them together.
enum ExitCode { kCreated = 0, kRefused = 1, kUsage = 2 };

// Shown above the option list by --help. It repeats option names, default paths and exit codes by
// hand, so it has to follow any change to them.
const char kDescription[] =
    "Creates a new database file, encrypted with the installation's database password,\n"
    "with the schema and the rows that come with a new database. An existing file is\n"
    "never overwritten.\n"
    "\n"
    "The database password is read from DIR/data/club.key (readable by its owner only);\n"
    "when that file is missing it is written with the installation's default value.\n"
    "\n"
    "The first password of the operator 超级用户 comes from --password-file,\n"
    "--super-password-stdin or --random-super-password; without any of them it is asked\n"
    "for twice on the terminal, without echo.\n"
    "\n"
    "Exit status: 0 created, 1 refused or failed (nothing is left behind), 2 wrong usage.";

// Writes UTF-8 whatever the locale is, and flushes so that each line is out before the program
// goes on, for example to a question on the terminal.
void Say(FILE* stream, const QString& text) {
    std::fputs(qUtf8Printable(text + QLatin1Char('\n')), stream);
    std::fflush(stream);
}

// Returns the exit code so that a caller can report and leave main in one statement.
int Fail(const QString& message) {
    Say(stderr, QStringLiteral("club-newdb: ") + message);
    return kRefused;
}

int UsageError(const QString& message) {
    Say(stderr, QStringLiteral("club-newdb: %1 (see --help)").arg(message));
    return kUsage;
}

}  // namespace

// Works in a fixed order: options, paths, the check for an existing file, the operator's password,
// the database password and last the database. What can be refused cheaply is refused before
// anything is written.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("club-newdb"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    parser.addHelpOption();
    const QCommandLineOption folderOption(
        QStringLiteral("program-folder"),
        QStringLiteral("The program folder (default: the folder of this executable)."),
        QStringLiteral("DIR"));
    const QCommandLineOption databaseOption(
        QStringLiteral("database"),
        QStringLiteral("The file to create (default: DIR/data/club.cld)."), QStringLiteral("FILE"));
    const QCommandLineOption fileOption(
        QStringLiteral("password-file"),
        QStringLiteral("Take the first password of 超级用户 from the first line of FILE."),
        QStringLiteral("FILE"));
    const QCommandLineOption stdinOption(
        QStringLiteral("super-password-stdin"),
        QStringLiteral("Take the first password of 超级用户 from the first line of standard "
                       "input."));
    const QCommandLineOption randomOption(
        QStringLiteral("random-super-password"),
        QStringLiteral("Make up a random first password for 超级用户 and print it once."));
    parser.addOptions({folderOption, databaseOption, fileOption, stdinOption, randomOption});
    // parse() only reports, where process() would print and exit by itself with its own code. That
    // keeps wrong usage at exit code 2, but leaves the help option to be handled here.
    if (!parser.parse(QCoreApplication::arguments())) return UsageError(parser.errorText());
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        Say(stdout, parser.helpText());
        return kCreated;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return UsageError(
            QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));
    }
    // Each option given counts as 1, so stdin together with random makes 2 and is refused. A sum
    // of 0 is allowed and leads to the question on the terminal.
    const int sources = int(parser.isSet(fileOption)) + int(parser.isSet(stdinOption)) +
                        int(parser.isSet(randomOption));
    if (sources > 1) {
        return UsageError(QStringLiteral(
            "choose one of --password-file, --super-password-stdin and --random-super-password"));
    }

    // Made absolute, so a relative DIR is taken from the working folder and messages show the full
    // path.
    const QString programFolder =
        QFileInfo(parser.isSet(folderOption) ? parser.value(folderOption) : ProgramFolder())
            .absoluteFilePath();
    // The default lies in the program folder chosen above, so --program-folder moves the database
    // too unless --database is given.
    const QString databasePath =
        QFileInfo(parser.isSet(databaseOption) ? parser.value(databaseOption)
                                               : DatabaseFilePath(programFolder))
            .absoluteFilePath();
    const QString shownDatabase = QDir::toNativeSeparators(databasePath);

    // Checked before any password is asked for; CreateNewDatabase checks again.
    if (QFileInfo::exists(databasePath)) {
        return Fail(QStringLiteral("the database file %1 exists already; it was left untouched")
                        .arg(shownDatabase));
    }

    // The password is obtained before the settings file is touched, so an empty or unreadable one
    // ends the run with data/ unchanged.
    try {
        QString superPassword;
        if (parser.isSet(fileOption)) {
            superPassword = ReadPasswordFromFile(parser.value(fileOption));
        } else if (parser.isSet(stdinOption)) {
            superPassword = ReadPasswordFromStdin();
        } else if (parser.isSet(randomOption)) {
            superPassword = RandomPassword();
        } else {
            superPassword = AskPasswordOnTerminal();
        }

        const QString keyFile = DatabasePasswordFilePath(programFolder);
        QString key;
        // An existing setting is used as it is and not rewritten, since other databases of the
        // installation may depend on it.
        if (QFileInfo::exists(keyFile)) {
            key = ReadDatabasePassword(programFolder);
        } else {
            key = DefaultDatabasePassword();
            WriteDatabasePassword(programFolder, key);
            Say(stdout, QStringLiteral("Wrote the installation's database password setting to %1 "
                                       "(readable by its owner only).")
                            .arg(QDir::toNativeSeparators(keyFile)));
        }

        CreateNewDatabase(databasePath, key, superPassword);
        Say(stdout, QStringLiteral("Created the database %1.").arg(shownDatabase));
        // Printed only after the database has been created, so a failed run does not show a
        // password that opens nothing. A password the user supplied is not repeated.
        if (parser.isSet(randomOption)) {
            Say(stdout, QStringLiteral("超级用户 first password: %1").arg(superPassword));
            Say(stdout, QStringLiteral("It is shown only this once; change it after logging in."));
        }
        return kCreated;
    } catch (const PasswordInputError& e) {
        return Fail(e.message());
    } catch (const InstallationError& e) {
        return Fail(e.message());
    } catch (const DatabaseError& e) {
        return Fail(e.message());
    } catch (const std::exception& e) {
        // what() gives plain bytes, which are read in the local encoding; the three types above
        // bring their message as text. Every failure caught here ends with exit code 1.
        return Fail(QString::fromLocal8Bit(e.what()));
    }
}
