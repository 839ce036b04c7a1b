/*
 * Builds the member window set over a bare console and checks that each command handler name the
 * set publishes has a target there.
 */
#include "members/members_windows.h"

#include <gtest/gtest.h>

#include "core/console_window.h"
#include "core/shutdown.h"
#include "support/database_fixture.h"

namespace {

class MembersWindowsTest : public DatabaseFixture {
  protected:
    void TearDown() override {
        // Background work stops first, while the database it may use is still there.
        StopBackgroundWork();
        DatabaseFixture::TearDown();
    }
};

TEST_F(MembersWindowsTest, EveryCommandTheSetOwnsHasATarget) {
    TmainForm console;
    MembersWindows windows(console);
    ASSERT_TRUE(windows.MrtxForm);
    for (const QString& handler : MembersWindows::CommandHandlers()) {
        EXPECT_TRUE(console.HasCommandTarget(handler)) << handler.toStdString();
    }
}

}  // namespace
