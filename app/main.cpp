// 蔚川休闲会所管理系统: the program's entry.
#include "app/club_program.h"
#include "core/settings_file.h"
#include "core/startup.h"

// The settings path comes from argv[0] because it is needed before the application object exists.
int main(int argc, char** argv) {
    return RunClubProgram(argc, argv,
                          SettingsFilePathFor(ExecutablePathBeforeApplication(argv[0])));
}
