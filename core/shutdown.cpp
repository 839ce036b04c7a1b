#include "core/shutdown.h"

#include <QWidget>
#include <utility>
#include <vector>

#include "db/data_module.h"
#include "platform/ui/prompt.h"

namespace {

// Touched on the user-interface thread only.
std::vector<std::function<void()>>& BackgroundStops() {
    static std::vector<std::function<void()>> stops;
    return stops;
}

std::function<void()>& ExitBackup() {
    static std::function<void()> backup;
    return backup;
}

}  // namespace

void AddBackgroundStop(std::function<void()> stop) {
    if (stop) BackgroundStops().push_back(std::move(stop));
}

void StopBackgroundWork() {
    // Taken out first, so a stop that ends up here again runs nothing twice.
    std::vector<std::function<void()>> stops;
    stops.swap(BackgroundStops());
    for (const auto& stop : stops) stop();
}

void SetExitBackup(std::function<void()> backup) { ExitBackup() = std::move(backup); }

bool ExitSystem(QWidget* loginWindow) {
    // Closing the login window may close the console in turn, whose close
    // comes back here: the exit that runs is not asked about again.
    static bool exiting = false;
    if (exiting) return true;
    if (!ShowPrompt(QStringLiteral("您确定退出本系统吗？"), PromptKind::Question)) return false;
    struct Exiting {
        Exiting() { exiting = true; }
        ~Exiting() { exiting = false; }
    } during;
    StopBackgroundWork();
    if (ExitBackup()) {
        ExitBackup()();
    } else if (vexmorDMForm) {
        vexmorDMForm->close();
    }
    if (loginWindow) loginWindow->close();
    return true;
}

void CloseWithoutBackup() {
    StopBackgroundWork();
    if (vexmorDMForm) vexmorDMForm->close();
}
