/*
 * Brings the program from its executable path to a visible login window. StartUp paints the
 * splash, publishes the data module, opens the database, clears unfinished backup copies and only
 * then has the windows created. A database that cannot be opened, or is busy while the windows are
 * built, ends in one message and a false result; other errors pass on to the caller.
 */
#include "core/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <filesystem>
#include <system_error>

#include "core/input_method.h"
#include "core/settings_file.h"
#include "core/splash_window.h"
#include "db/data_module.h"
#include "db/installation.h"
#include "db/installation_database.h"
#include "platform/data/database_backup.h"
#include "platform/data/database_error.h"
#include "platform/ui/error_report.h"
#include "platform/ui/prompt.h"

// The link names the running executable whatever argv0 says. The error_code form reports a failure
// without throwing, and the path is then built from argv0 against the current directory, so call
// this before that directory changes.
QString ExecutablePathBeforeApplication(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && !self.empty()) return QString::fromStdString(self.string());
    return QFileInfo(QString::fromLocal8Bit(argv0 ? argv0 : "")).absoluteFilePath();
}

QString DatabaseFileProblemMessage(DatabaseFileProblem problem, const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    switch (problem) {
        case DatabaseFileProblem::Missing:
            return QStringLiteral("数据库文件不存在：%1\n程序不能启动。").arg(shown);
        case DatabaseFileProblem::Unreadable:
            return QStringLiteral(
                       "不能读写数据库文件：%1\n请检查这个文件和它所在文件夹的读写权限。\n"
                       "程序不能启动。")
                .arg(shown);
        case DatabaseFileProblem::Damaged:
            return QStringLiteral("数据库文件已损坏，或者不是本系统的数据库：%1\n程序不能启动。")
                .arg(shown);
        case DatabaseFileProblem::Busy:
            return kDatabaseBusyText + QStringLiteral("\n程序不能启动。");
        // Leaves the switch for the return below, which also covers a value without a case of its
        // own.
        case DatabaseFileProblem::WrongPassword:
            break;
    }
    return QStringLiteral(
               "数据库密码不对，不能打开数据库文件：%1\n请检查本机的数据库密码设置。\n"
               "程序不能启动。")
        .arg(shown);
}

QString OpenDatabaseAtStartup(TvexmorDMForm& dataModule, const QString& programFolder) {
    const QString path = DatabaseFilePath(programFolder);
    // Tested before the password is looked at, so a missing database is reported as such even when
    // its password file is missing too.
    if (!QFileInfo::exists(path)) {
        return DatabaseFileProblemMessage(DatabaseFileProblem::Missing, path);
    }
    const QString keyFile = QDir::toNativeSeparators(DatabasePasswordFilePath(programFolder));
    std::optional<DatabaseFileProblem> problem;
    try {
        // Failure comes back in two ways: a returned problem concerns the database file, an
        // InstallationError the password setting.
        problem = OpenInstallationDatabase(dataModule, programFolder);
    } catch (const InstallationError&) {
        if (!QFileInfo::exists(DatabasePasswordFilePath(programFolder))) {
            // Never the built-in default in silence: the installation's own
            // setting is missing, and the file it would open is named.
            return QStringLiteral(
                       "找不到数据库密码设置文件：%1\n不能打开数据库文件：%2\n程序不能启动。")
                .arg(keyFile, QDir::toNativeSeparators(path));
        }
        // The password file exists but gave no usable setting. The two-argument arg() fills both
        // places in one pass, so a "%2" within the first path stays plain text.
        return QStringLiteral("读不到数据库密码设置：%1\n不能打开数据库文件：%2\n程序不能启动。")
            .arg(keyFile, QDir::toNativeSeparators(path));
    }
    // The data layer's own text restates the path in English; the operator
    // gets one message in the system's language instead.
    if (problem) return DatabaseFileProblemMessage(*problem, path);
    // An empty text means the database is open.
    return {};
}

bool StartUp(const QString& programFolder, const QString& settingsFile, TsplashForm* splash,
             TvexmorDMForm& dataModule, const std::function<QWidget*()>& createWindows) {
    QCoreApplication::setApplicationName(kApplicationTitle);
    // Painted first, as opening the database holds up this thread.
    if (splash) splash->ShowAndPaint();

    // Set before opening and left set after a failure, so the data module must outlive every use
    // of this pointer.
    vexmorDMForm = &dataModule;
    const QString failure = OpenDatabaseAtStartup(dataModule, programFolder);
    if (!failure.isEmpty()) {
        // Only the message shows: the splash goes first.
        if (splash) splash->close();
        ShowPrompt(failure, PromptKind::Error);
        return false;
    }

    // A safety copy that a kill cut short would otherwise stay there for ever.
    RemoveUnfinishedCopies(QDir(programFolder).filePath(QStringLiteral("backup")));

    QWidget* login = nullptr;
    try {
        // Runs once the database is open, so the windows may query it while they are built.
        login = createWindows();
    } catch (const DatabaseError& e) {
        // Only a busy database becomes a message here; each other fault is thrown on unchanged.
        if (e.fault() != DatabaseFault::Busy) throw;
        qWarning("The start-up stopped: %s", e.what());
        // The splash deletes itself on closing, so after a false result the caller must not use
        // its pointer again.
        if (splash) splash->close();
        ShowPrompt(kDatabaseBusyText + QStringLiteral("\n程序不能启动。"), PromptKind::Error);
        return false;
    }
    ApplyInputMethod(ReadInputMethodName(settingsFile));
    // A null login window is not an error: nothing is shown and the start still counts as done.
    // The splash stays open on this path.
    if (login) login->show();
    return true;
}
