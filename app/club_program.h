#pragma once
#include <QString>
#include <functional>

class ClubApplicationWindows;

// The program from its entry to the end of its event loop, in this order: the
// input-method framework of the settings file chosen (before the application
// object exists), the application object with its skin, the start-up up to
// the login window, the event loop. Returns the program's exit code.
//
// `programFolder` empty: the folder of the executable. `started`, when given,
// is called once the start-up has shown the login, before the event loop (the
// start-up benchmark watches the login through it).
int RunClubProgram(int argc, char** argv, const QString& settingsFile,
                   const QString& programFolder = {},
                   const std::function<void(ClubApplicationWindows&)>& started = {});
