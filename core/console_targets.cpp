/*
 * Records a handler only once the console has taken its target; removal hands back empty targets,
 * newest first.
 */
#include "core/console_targets.h"

#include "core/console_window.h"

void InstalledConsoleTargets::Install(const QString& handler, std::function<void()> open) {
    console_.SetCommandTarget(handler, std::move(open));
    installed_ << handler;
}

void InstalledConsoleTargets::RemoveAll() {
    while (!installed_.isEmpty()) console_.SetCommandTarget(installed_.takeLast(), {});
}
