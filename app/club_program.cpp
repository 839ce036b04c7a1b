#include "app/club_program.h"

#include <exception>

#include "app/club_application_windows.h"
#include "core/input_method.h"
#include "core/settings_file.h"
#include "db/installation.h"
#include "platform/ui/error_report.h"
#include "platform/ui/skin.h"

int RunClubProgram(int argc, char** argv, const QString& settingsFile, const QString& programFolder,
                   const std::function<void(ClubApplicationWindows&)>& started) {
    // Qt takes one input-method framework per process, chosen before the
    // application object exists: the one stored by the input-method window.
    SelectInputMethodFramework(ReadInputMethodName(settingsFile));

    ClubApplication app(argc, argv);
    ApplySkin(app);
    ClubApplicationWindows windows;
    try {
        if (!windows.Start(programFolder.isEmpty() ? ProgramFolder() : programFolder,
                           settingsFile)) {
            return 1;
        }
    } catch (...) {
        ReportUncaught(std::current_exception());
        return 1;
    }
    if (started) started(windows);
    return app.exec();
}
