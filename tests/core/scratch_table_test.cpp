/*
 * Emptying a scratch table and reopening the list that shows it is tried on a two-row table. The
 * list must end up open and empty, and able to pick up later rows on refresh. A name that is not a
 * plain identifier must throw before any row or the open list is touched.
 */
#include "core/scratch_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/data/query.h"
#include "support/database_fixture.h"

namespace {

class ScratchTableTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        execute(QStringLiteral("create table [测试区_1] ([名称] text)"));
        execute(QStringLiteral("insert into [测试区_1] values('甲')"));
        execute(QStringLiteral("insert into [测试区_1] values('乙')"));
    }
};

TEST_F(ScratchTableTest, EmptiesTheTableAndReopensItsList) {
    Query list(db(), QStringLiteral("select * from [测试区_1] order by rowid"));
    list.open();
    ASSERT_EQ(list.recordCount(), 2);

    ResetScratchTable(QStringLiteral("测试区_1"), list);

    EXPECT_EQ(scalar(QStringLiteral("select count(*) from [测试区_1]")).toInt(), 0);
    EXPECT_TRUE(list.isOpen());
    EXPECT_EQ(list.recordCount(), 0);

    // The reopened list shows what is written afterwards.
    execute(QStringLiteral("insert into [测试区_1] values('丙')"));
    list.refresh();
    EXPECT_EQ(list.recordCount(), 1);
}

TEST_F(ScratchTableTest, ANameThatIsNoPlainIdentifierRunsNothing) {
    Query list(db(), QStringLiteral("select * from [测试区_1] order by rowid"));
    list.open();
    // Placed between square brackets, the second name would end the quoting early and bring a
    // delete of its own. The two rows still counted below show that it never ran.
    for (const char* bad : {"", "测试区_1] where 1=0; delete from [测试区_1", "a b", "x[y", "t]"}) {
        EXPECT_THROW(ResetScratchTable(QString::fromUtf8(bad), list), std::invalid_argument) << bad;
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from [测试区_1]")).toInt(), 2);
    EXPECT_EQ(list.recordCount(), 2);
}

}  // namespace
