// The program measured by the start-up benchmark, run as its own process:
//   club_start_probe empty             shows an empty window and ends
//   club_start_probe login <folder>    starts the program on <folder> up to the
//                                      login window and ends
// Each ends once its window has been shown and painted.
#include <QApplication>
#include <QWidget>
#include <cstring>

#include "app/club_application_windows.h"
#include "core/shutdown.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "empty") == 0) {
        QWidget window;
        window.show();
        QCoreApplication::processEvents();
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "login") == 0) {
        const QString folder = QString::fromLocal8Bit(argv[2]);
        int code = 1;
        {
            ClubApplicationWindows windows;
            if (windows.Start(folder, folder + QStringLiteral("/club.INI"))) {
                QCoreApplication::processEvents();
                code = 0;
            }
        }
        StopBackgroundWork();
        return code;
    }
    return 2;
}
