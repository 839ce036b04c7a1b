#include "core/startup.h"

#include <QCoreApplication>
#include <QDir>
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
#include "platform/ui/prompt.h"

QString ExecutablePathBeforeApplication(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && !self.empty()) return QString::fromStdString(self.string());
    return QFileInfo(QString::fromLocal8Bit(argv0 ? argv0 : "")).absoluteFilePath();
}

QString OpenDatabaseAtStartup(TvexmorDMForm& dataModule, const QString& programFolder) {
    const QString path = DatabaseFilePath(programFolder);
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile()) {
        return QStringLiteral("数据库文件不存在：%1\n程序不能启动。").arg(shown);
    }
    QString password;
    try {
        password = ReadDatabasePassword(programFolder);
    } catch (const InstallationError& e) {
        return QStringLiteral("无法打开数据库文件：%1\n读不到数据库密码设置：%2\n程序不能启动。")
            .arg(shown, e.message());
    }
    try {
        dataModule.close();
        dataModule.open(path, password);
    } catch (const DatabaseError& e) {
        dataModule.close();
        return QStringLiteral(
                   "无法打开数据库文件：%1\n数据库密码不对，或者这个文件不是本系统的数据库。\n"
                   "详细信息：%2\n程序不能启动。")
            .arg(shown, e.message());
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
