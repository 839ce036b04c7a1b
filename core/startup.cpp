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
#include "platform/data/database_error.h"
#include "platform/data/sqlite.h"
#include "platform/ui/prompt.h"

QString ExecutablePathBeforeApplication(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && !self.empty()) return QString::fromStdString(self.string());
    return QFileInfo(QString::fromLocal8Bit(argv0 ? argv0 : "")).absoluteFilePath();
}

namespace {

// The first bytes of an SQLite file that is not encrypted.
constexpr char kPlainSqliteHeader[] = "SQLite format 3";  // and its terminating zero
// SQLite pages are a power of two from 512 bytes, so every whole database file
// is a multiple of 512 bytes long.
constexpr qint64 kSmallestPage = 512;

// Opens the file with the password and reads its first page, as the
// connection does; SQLite's result code tells the causes apart.
DatabaseFileProblem ProbeWithPassword(const QString& path, const QString& password) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return DatabaseFileProblem::Unreadable;
    }
    const QByteArray key = password.toUtf8();
    int rc = sqlite3_key(db, key.constData(), int(key.size()));
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    switch (rc) {
        case SQLITE_NOTADB:
            return DatabaseFileProblem::WrongPassword;
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return DatabaseFileProblem::Damaged;
        default:
            // The password fits (or the file cannot be read at all): what
            // failed is reading or writing the file or its folder.
            return DatabaseFileProblem::Unreadable;
    }
}

}  // namespace

DatabaseFileProblem DiagnoseDatabaseFile(const QString& path, const QString& password) {
    const QFileInfo info(path);
    if (!info.exists()) return DatabaseFileProblem::Missing;
    if (!info.isFile() || info.size() == 0) return DatabaseFileProblem::Damaged;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return DatabaseFileProblem::Unreadable;
    const QByteArray head = file.read(sizeof kPlainSqliteHeader);
    file.close();
    if (head == QByteArray(kPlainSqliteHeader, sizeof kPlainSqliteHeader)) {
        return DatabaseFileProblem::Damaged;  // a database, but not an encrypted one of ours
    }
    if (info.size() % kSmallestPage != 0) return DatabaseFileProblem::Damaged;
    return ProbeWithPassword(path, password);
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
    if (!QFileInfo::exists(path)) {
        return DatabaseFileProblemMessage(DatabaseFileProblem::Missing, path);
    }
    QString password;
    try {
        password = ReadDatabasePassword(programFolder);
    } catch (const InstallationError&) {
        return QStringLiteral("读不到数据库密码设置：%1\n不能打开数据库文件：%2\n程序不能启动。")
            .arg(QDir::toNativeSeparators(DatabasePasswordFilePath(programFolder)),
                 QDir::toNativeSeparators(path));
    }
    try {
        dataModule.close();
        dataModule.open(path, password);
    } catch (const DatabaseError&) {
        dataModule.close();
        // The data layer's own text restates the path in English; the
        // operator gets one message in the system's language instead.
        return DatabaseFileProblemMessage(DiagnoseDatabaseFile(path, password), path);
    }
    return {};
}

bool StartUp(const QString& programFolder, const QString& settingsFile, TsplashForm* splash,
             TvexmorDMForm& dataModule, const std::function<QWidget*()>& createWindows) {
    QCoreApplication::setApplicationName(kApplicationTitle);
    if (splash) splash->ShowAndPaint();

    vexmorDMForm = &dataModule;
    const QString failure = OpenDatabaseAtStartup(dataModule, programFolder);
    if (!failure.isEmpty()) {
        // Only the message shows: the splash goes first.
        if (splash) splash->close();
        ShowPrompt(failure, PromptKind::Error);
        return false;
    }

    QWidget* login = createWindows();
    ApplyInputMethod(ReadInputMethodName(settingsFile));
    if (login) login->show();
    return true;
}
