// 蔚川休闲会所管理系统: the program's entry.
#include <exception>

#include "app/club_application_windows.h"
#include "core/input_method.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "db/installation.h"
#include "platform/ui/error_report.h"
#include "platform/ui/skin.h"

int main(int argc, char** argv) {
    // Qt takes one input-method framework per process, chosen before the
    // application object exists: the one stored by the input-method window.
    const QString settingsFile = SettingsFilePathFor(ExecutablePathBeforeApplication(argv[0]));
    SelectInputMethodFramework(ReadInputMethodName(settingsFile));

    ClubApplication app(argc, argv);
    ApplySkin(app);
    ClubApplicationWindows windows;
    try {
        if (!windows.Start(ProgramFolder(), settingsFile)) return 1;
    } catch (...) {
        ReportUncaught(std::current_exception());
        return 1;
    }
    return app.exec();
}
