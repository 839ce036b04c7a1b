// The yardstick of the start-up benchmark: a minimal Qt program that shows
// one empty window, prints "shown: empty" once it has been painted, and ends.
#include <QApplication>
#include <QWidget>
#include <cstdio>

#include "platform/ui/after_first_paint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    AfterFirstPaint(&window, [] {
        std::printf("shown: empty\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return app.exec();
}
