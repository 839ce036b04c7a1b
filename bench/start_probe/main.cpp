// The program measured by the start-up benchmark, run as its own process:
//   club_start_probe <folder>
// runs the program's own start (RunClubProgram, as app/main.cpp runs it: the
// input method, the skin and its style sheet, the start-up) on the program
// folder <folder>, prints "shown: " and the login's caption once the login has
// been painted, and ends.
#include <QCoreApplication>
#include <QWidget>
#include <cstdio>

#include "app/club_application_windows.h"
#include "app/club_program.h"
#include "core/login_window.h"
#include "platform/ui/after_first_paint.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    return RunClubProgram(argc, argv, folder + QStringLiteral("/club.INI"), folder,
                          [](ClubApplicationWindows& windows) {
                              QWidget* login = windows.LoginForm.get();
                              AfterFirstPaint(login, [login] {
                                  std::printf("shown: %s\n",
                                              login->windowTitle().toUtf8().constData());
                                  std::fflush(stdout);
                                  QCoreApplication::exit(0);
                              });
                          });
}
