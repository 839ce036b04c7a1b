/*
 * Checks that a window set can attach its openers to the console through one table, and that they
 * leave with it. The small set below writes a word to a list in place of opening a window, so a
 * test can run a command and read what was reached. The installed targets live as a member of the
 * set, so destroying the set is what removes them.
 */
#include "core/console_targets.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/current_operator.h"
#include "core/sentinels.h"
#include "support/window_set_fixture.h"

namespace {

// A window set of its own, with a table of three targets: it records what
// they open.
struct CountingSet {
    explicit CountingSet(TmainForm& console);
    // Declared before the targets, so the list is built first and outlives them.
    QStringList opened;
    InstalledConsoleTargets targets;
};

const ConsoleTarget<CountingSet> kTargets[] = {
    {"ToolButton7Click", [](CountingSet& s, TmainForm&) { s.opened << "系统设置"; }},
    {"N8Click", [](CountingSet& s, TmainForm&) { s.opened << "版权信息"; }},
    {"NewListViewDblClick", [](CountingSet& s, TmainForm&) { s.opened << "双击"; }},
};

// Defined after the table because it installs it, while the table's entries need the complete
// type.
CountingSet::CountingSet(TmainForm& console) : targets(console, *this, kTargets) {}

// The third entry is misspelt: the table is refused whole.
const ConsoleTarget<CountingSet> kMisspelt[] = {
    {"ToolButton9Click", [](CountingSet&, TmainForm&) {}},
    {"N10Click", [](CountingSet&, TmainForm&) {}},
    {"N10click", [](CountingSet&, TmainForm&) {}},
};

class ConsoleTargetsTest : public WindowSetFixture<CountingSet> {
  protected:
    void SetUp() override {
        WindowSetFixture::SetUp();
        // The super user passes every right, so no command here stops at a refused one.
        SetCurrentOperatorName(SuperUserName);
    }
};

TEST_F(ConsoleTargetsTest, OneTableInstallsTheTargetsAndTheirRemovalGoesWithIt) {
    EXPECT_EQ(ConsoleTargetHandlers(kTargets),
              (QStringList{"ToolButton7Click", "N8Click", "NewListViewDblClick"}));
    for (const QString& handler : ConsoleTargetHandlers(kTargets)) {
        EXPECT_TRUE(console->HasCommandTarget(handler)) << handler.toStdString();
    }
    EXPECT_TRUE(console->RunConsoleCommand("N8Click"));
    console->NewListViewDblClick(nullptr);
    EXPECT_EQ(windows->opened, (QStringList{"版权信息", "双击"}));

    // Destroying the set must take away its three targets and no others.
    windows.reset();
    for (const QString& handler : ConsoleTargetHandlers(kTargets)) {
        EXPECT_FALSE(console->HasCommandTarget(handler)) << handler.toStdString();
    }
    EXPECT_TRUE(console->RunConsoleCommand("N8Click")) << "the checks pass, nothing opens";
    EXPECT_TRUE(console->HasCommandTarget("N6Click")) << "the console's own targets stay";
}

TEST_F(ConsoleTargetsTest, AnUnknownHandlerRefusesTheWholeTable) {
    // The two entries before the misspelt one are valid, so finding neither of them installed
    // shows that a refusal leaves nothing half done.
    EXPECT_THROW(InstalledConsoleTargets(*console, *windows, kMisspelt), std::invalid_argument);
    EXPECT_FALSE(console->HasCommandTarget("ToolButton9Click"));
    EXPECT_FALSE(console->HasCommandTarget("N10Click"));
    EXPECT_TRUE(console->HasCommandTarget("N8Click")) << "the set's own table stays";
}

}  // namespace
