// Each subsystem's window set installs the console's targets of its commands
// while it lives and takes them away with it, so no command reaches a set
// that is gone.
#include <gtest/gtest.h>

#include "cashier/cashier_windows.h"
#include "frontdesk/frontdesk_windows.h"
#include "inventory/inventory_windows.h"
#include "members/members_windows.h"
#include "reports/reports_windows.h"
#include "settings/maintenance_windows.h"
#include "settings/settings_windows.h"
#include "support/window_set_fixture.h"

namespace {

template <class Set>
class WindowSetTargetsTest : public WindowSetFixture<Set> {};

using EverySet =
    ::testing::Types<SettingsWindows, MaintenanceWindows, MembersWindows, FrontdeskWindows,
                     CashierWindows, InventoryWindows, ReportsWindows>;
TYPED_TEST_SUITE(WindowSetTargetsTest, EverySet);

TYPED_TEST(WindowSetTargetsTest, TheSetTakesItsTargetsAwayWithIt) {
    const QStringList handlers = TypeParam::CommandHandlers();
    ASSERT_FALSE(handlers.isEmpty());
    for (const QString& handler : handlers) {
        EXPECT_TRUE(this->console->HasCommandTarget(handler)) << handler.toStdString();
    }
    this->windows.reset();
    for (const QString& handler : handlers) {
        EXPECT_FALSE(this->console->HasCommandTarget(handler)) << handler.toStdString();
    }
    EXPECT_TRUE(this->console->HasCommandTarget("N6Click")) << "the console's own targets stay";
    EXPECT_TRUE(this->console->HasCommandTarget("N7Click"));
}

}  // namespace
