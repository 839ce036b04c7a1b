#include <gtest/gtest.h>

#include "platform/ui/error_report.h"

// Every test program runs with the program's own application object,
// offscreen, so windows can be created, shown and grabbed without a display,
// and an exception escaping a handler reaches the error report as in the
// program (tests record it through RecordingErrorReports).
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ClubApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
