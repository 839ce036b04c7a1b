// What a query remembers between calls (the names of its fields and
// parameters resolved once, its rows kept in SQLite's form until read) must
// never outlive the text or the result it was learnt from.
#include <gtest/gtest.h>

#include "platform/data/database_error.h"
#include "platform/data/query.h"
#include "scratch_database.h"

namespace {

class QueryReuseTest : public ScratchDatabase {
  protected:
    void SetUp() override {
        ScratchDatabase::SetUp();
        db().executeScript(R"(
            create table [技师] ([编号] text collate nocase, [姓名] text collate nocase,
                                 [工龄] integer, [提成] real, [入职] datetime, [照片] blob);
            insert into [技师] values ('J1', '张三', 3, 0.25, '2024-03-01 00:00:00', x'0102');
            insert into [技师] values ('J2', '李四', NULL, 1.5, '2024-03-02 09:30:00', NULL);
        )");
    }
};

TEST_F(QueryReuseTest, AFieldReadKeepsItsValueAfterTheCursorMovesOnOrTheQueryCloses) {
    Query q(db(), "select * from [技师]");
    q.open();
    const Field name = q.field("姓名");
    const Field date = q.field("入职");
    q.next();
    EXPECT_EQ(q.field("姓名").asString(), "李四");
    EXPECT_EQ(name.asString(), "张三");
    q.close();
    EXPECT_EQ(name.asString(), "张三");
    EXPECT_EQ(date.asString(), "2024-03-01");
}

TEST_F(QueryReuseTest, CellsReadBackAsTheyWereStoredWhateverTheirType) {
    Query q(db(), "select * from [技师]");
    q.open();
    EXPECT_EQ(q.field("工龄").value(), QVariant(qint64(3)));
    EXPECT_EQ(q.field("提成").value(), QVariant(0.25));
    EXPECT_EQ(q.field("照片").value(), QVariant(QByteArray("\x01\x02", 2)));
    q.next();
    EXPECT_TRUE(q.field("工龄").isNull());
    EXPECT_TRUE(q.field("照片").isNull());
    EXPECT_EQ(q.field("入职").asString(), "2024-03-02 09:30:00");
    // An edit written back replaces the kept cell; the other rows stay.
    q.edit();
    q.setField("姓名", "李四四");
    q.post();
    q.first();
    EXPECT_EQ(q.field("姓名").asString(), "张三");
    q.last();
    EXPECT_EQ(q.field("姓名").asString(), "李四四");
}

TEST_F(QueryReuseTest, AFieldNameIsResolvedAgainForANewTextOrANewResult) {
    Query q(db(), "select [编号],[姓名] from [技师]");
    q.open();
    EXPECT_EQ(q.field("姓名").asString(), "张三");
    EXPECT_EQ(q.fieldIndex("工龄"), -1);
    // The same name now at another position, and a name that was absent.
    q.setSql("select [工龄],[姓名] as [名],[编号] as [姓名] from [技师]");
    q.open();
    EXPECT_EQ(q.field("姓名").asString(), "J1");
    EXPECT_EQ(q.fieldIndex("工龄"), 0);
    EXPECT_EQ(q.field(" [名] ").asString(), "张三");
}

TEST_F(QueryReuseTest, AParameterNameIsResolvedAgainForANewText) {
    Query q(db(), "select [姓名] from [技师] where [编号]=:bh and [工龄]>=:gl");
    q.bindText("BH", "J1");
    q.bindInt(":gl", 1);
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    // The new text has the same names in another order, and drops one.
    q.setSql("select [姓名] from [技师] where [提成]>:gl or [编号]=:bh");
    EXPECT_THROW(q.open(), DatabaseError);  // nothing of the old text stays bound
    q.bindText("bh", "J2");
    q.bindDouble("gl", 1.0);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(0).asString(), "李四");
    q.setSql("select [姓名] from [技师] where [编号]=:bh");
    EXPECT_THROW(q.bindInt("gl", 1), DatabaseError);
    // A parameter written twice, in two cases, takes one value.
    q.setSql("select count(*) from [技师] where [编号]=:bh or [姓名]=:BH");
    q.bindText("bh", "张三");
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 1);
    q.clearBindings();
    EXPECT_THROW(q.open(), DatabaseError);
}

TEST_F(QueryReuseTest, AStatementKeptForItsTextServesAgainOnlyOnTheFileItWasMadeFor) {
    Query q(db(), "select [编号] from [技师] where [编号]=:bh");
    q.bindText("bh", "J1");
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    const QString path = db().path();
    db().close();
    db().open(path, kScratchKey);
    execute("delete from [技师] where [编号]='J1'");
    q.open();
    EXPECT_EQ(q.recordCount(), 0);
    q.bindText("bh", "J2");
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
}

}  // namespace
