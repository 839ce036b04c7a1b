#include <gtest/gtest.h>

#include <QApplication>

// Every test program runs with an offscreen QApplication, so windows can be
// created, shown and grabbed without a display.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
