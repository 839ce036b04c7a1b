/*
 * Checks the data module that holds the application's named queries on one shared connection. The
 * first tests build a module without a database and look at how its queries are registered; the
 * others use the fixture's open module to prepare each named statement and to read rows through
 * chosen ones. They pin down column names, row order, period limits and derived amounts that the
 * windows depend on. A query is bound before it is opened, and closed before it is bound again.
 */
#include "db/data_module.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QSet>
#include <QStringList>
#include <exception>
#include <stdexcept>

#include "platform/data/database_error.h"
#include "support/database_fixture.h"

namespace {

// Goes back to the first row itself, so the caller's position does not matter, and leaves the
// query at its end. The query must already be open.
QStringList ColumnValues(Query& q, const QString& column) {
    QStringList values;
    for (q.first(); !q.eof(); q.next()) values << q.field(column).asString();
    return values;
}

}  // namespace

TEST(DataModuleConstruction, BuildsEveryNamedQueryOnItsConnectionAndOpensNothing) {
    TvexmorDMForm module;
    EXPECT_FALSE(module.mainADOC.isOpen());

    const auto named = module.namedQueries();
    ASSERT_FALSE(named.empty());
    QSet<QString> names;
    // Collects every fault before the single check below, so one run names all the queries that
    // are wrong.
    QStringList wrong;
    for (const auto& [name, query] : named) {
        names.insert(name);
        // These two have no statement of their own, since callers set one at run time. Listing
        // them would break the rule that a named query has SQL.
        if (query == &module.ADOQ_change || query == &module.ADODS_list) wrong << name;
        if (&query->connection() != &module.mainADOC) wrong << name + " (connection)";
        if (query->isOpen()) wrong << name + " (open)";
        if (query->sql().trimmed().isEmpty()) wrong << name + " (no statement)";
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(", ").toStdString();
    // The set drops repeated names, so it is smaller than the list if a name occurs twice.
    EXPECT_EQ(names.size(), static_cast<qsizetype>(named.size())) << "a name is listed twice";
    EXPECT_TRUE(module.ADOQ_change.sql().isEmpty());
    EXPECT_TRUE(module.ADODS_list.sql().isEmpty());
}

TEST(DataModuleConstruction, ANameDeclaredInTwoGroupsIsRefused) {
    DataModuleBase module;
    Query first{module.mainADOC};
    Query second{module.mainADOC};
    module.registered("ADODS_same", &first, "select 1");
    // The second query is a different object with different SQL; the shared name alone makes it
    // refused. The list must still hold one entry afterwards, so the failed call leaves no trace.
    EXPECT_THROW(module.registered("ADODS_same", &second, "select 2"), std::logic_error);
    EXPECT_EQ(module.namedQueries().size(), 1u);
}

class DataModuleTest : public DatabaseFixture {};

TEST_F(DataModuleTest, EveryNamedStatementPreparesAgainstTheNewSchema) {
    QStringList failures;
    for (const auto& [name, query] : dm().namedQueries()) {
        try {
            // Preparing compiles the statement against the tables without running it, so a missing
            // table or column shows up without any rows or bound values.
            query->prepare();
        } catch (const DatabaseError& e) {
            // The message is stored and the loop goes on, as in the general handler below, so a
            // single run lists every statement that does not fit the schema.
            failures << name + ": " + e.message();
        } catch (const std::exception& e) {
            failures << name + ": " + QString::fromUtf8(e.what());
        }
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
}

TEST_F(DataModuleTest, ModuleIsTheInstanceTheWindowsReach) {
    // Windows reach the module through this global pointer, so it has to point at the very
    // instance the fixture opened.
    EXPECT_EQ(vexmorDMForm, &dm());
    EXPECT_TRUE(dm().mainADOC.isOpen());
}

TEST_F(DataModuleTest, ReopeningWithOtherParametersShowsOnlyTheRowsOfTheSecond) {
    execute(
        "insert into [优惠明细] ([方案名称],[项目编码],[项目名称],[打折比例]) values"
        "('满一百','101','茶水',0.8),('满一百','102','果盘',0.9),('满二百','103','啤酒',0.5)");
    Query& q = dm().ADOQ_yhmx;

    q.bindText("famc", "满一百");
    q.open();
    EXPECT_EQ(q.recordCount(), 2);

    // Closing before binding makes the next open run the statement anew; if the first value were
    // still in force, two rows would come back instead of one.
    q.close();
    q.bindText("famc", "满二百");
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field("项目名称").asString(), "啤酒");
    EXPECT_DOUBLE_EQ(q.field("打折比例").asDouble(), 0.5);
}

TEST_F(DataModuleTest, NoMatchKeyOpensWithNoRowsButWithTheColumnsOfTheSelect) {
    Query& q = dm().ADOQ_gkxf;
    // A key that matches no row gives an open, empty dataset, so a window can show its grid with
    // titles before anything is chosen.
    q.bindText("zdh", "XXXYYYZZZ");
    q.bindText("sph", "XXXYYYZZZ");
    q.open();
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_TRUE(q.eof());
    // The grid titles come from the select, aliases included.
    EXPECT_EQ(q.fieldNames(),
              QStringList({"编号", "手牌号", "项目编码", "消费项目", "单价", "打折比例", "数量",
                           "金额", "消费时间", "服务生", "记帐人", "计费方式"}));

    Query& period = dm().ADOQ_djhz;
    // Both ends lie on the same early moment, which gives an empty period; the columns must be
    // there all the same.
    period.bindText("time1", "2010-01-01 00:00:00");
    period.bindText("time2", "2010-01-01 00:00:00");
    period.open();
    EXPECT_EQ(period.recordCount(), 0);
    EXPECT_GT(period.fieldCount(), 0);
}

TEST_F(DataModuleTest, SingleRowSettingsDatasetsOpenWithOneRow) {
    const std::vector<std::pair<const char*, Query*>> settings = {
        {"ADODS_hysz", &dm().ADODS_hysz}, {"ADODS_jszt", &dm().ADODS_jszt},
        {"ADODS_xfsz", &dm().ADODS_xfsz}, {"ADODS_qtjf", &dm().ADODS_qtjf},
        {"ADODS_dxsz", &dm().ADODS_dxsz},
    };
    for (const auto& [name, q] : settings) {
        q->open();
        // The test inserts nothing, so this row has to come from the new database itself.
        EXPECT_EQ(q->recordCount(), 1) << name;
        // Settings windows edit and post that row.
        EXPECT_TRUE(q->isEditable()) << name;
        q->close();
    }
}

TEST_F(DataModuleTest, ScratchListsShowTheirRowsInTheOrderTheyWereWritten) {
    execute(
        "insert into [费用收入汇总] ([项目名称],[总金额],[项目类型],[附加说明]) values"
        "('乙',1,'收入',''),('甲',2,'费用',''),('丙',3,'收入','')");
    execute(
        "insert into [经营情况] ([项目名称],[发生金额(元)],[累计金额(元)]) values"
        "('乙','1.00','1.00'),('甲','2.00','2.00'),('丙','3.00','3.00')");
    execute(
        "insert into [临时货单] ([项目编码],[项目名称]) values"
        "('9','乙'),('1','甲'),('5','丙')");
    // The order is neither that of the codes nor that of the names: sorting the last table by 项目编码
    // would give 甲, 丙, 乙 for codes 1, 5, 9.
    const QStringList written = {"乙", "甲", "丙"};
    for (Query* q : {&dm().ADODS_fysrhz, &dm().ADODS_jyqk, &dm().ADODS_tmphd}) {
        q->open();
        EXPECT_EQ(ColumnValues(*q, "项目名称"), written) << q->sql().toStdString();
        EXPECT_TRUE(q->isEditable()) << q->sql().toStdString();
        q->close();
    }
}

// The statements below are written from their descriptions; these cases pin
// down what the windows read from them.

TEST_F(DataModuleTest, DepartedConsumptionJoinsLinesToTheirBillWithinThePeriod) {
    execute(
        "insert into [结帐单] ([帐单号],[手牌号],[结帐状态],[收款时间]) values"
        "('ZD202405010001','A01','已结帐','2024-05-01 12:00:00')");
    // The second line ended on 30 April, before the period, so one row remains. The lines are
    // inserted without a 结帐状态, so the 已结帐 read below must come from the joined bill.
    execute(
        "insert into [结帐清单] ([帐单号],[手牌号],[消费项目],[消费数量],[应收金额],"
        "[入帐时间],[消费结束时间]) values"
        "('ZD202405010001','A01','茶水',1,10,'2024-05-01 10:00:00','2024-05-01 12:00:00'),"
        "('ZD202404300001','A02','果盘',1,20,'2024-04-30 10:00:00','2024-04-30 12:00:00')");
    Query& q = dm().ADOQ_ldxf;
    q.bindText("time1", "2024-05-01 00:00:00");
    q.bindText("time2", "2024-05-01 23:59:59");
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldNames().mid(0, 3), QStringList({"帐单号", "手牌号", "结帐状态"}));
    EXPECT_EQ(q.field("帐单号").asString(), "ZD202405010001");
    EXPECT_EQ(q.field("结帐状态").asString(), "已结帐");
}

TEST_F(DataModuleTest, StockOfOneWarehouseShowsItsQuantityAsCurrentStock) {
    // The item's own stock of 30 is the sum of both warehouses, 12 + 18, which lets the test tell
    // the total from the share of one warehouse.
    execute(
        "insert into [商品信息] ([项目编码],[项目类别],[项目名称],[单位],[单位成本],[当前库存],"
        "[进货标记]) values ('T900','基础类','测试饮料','瓶',2.5,30,1)");
    execute(
        "insert into [商品库存] ([项目编码],[仓库名称],[数量]) values"
        "('T900','主仓库',12),('T900','二号库',18)");
    Query& q = dm().ADOQ_spkcck;
    q.bindText("ckmc", "二号库");
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field("项目编码").asString(), "T900");
    EXPECT_DOUBLE_EQ(q.field("当前库存").asDouble(), 18);
    // The value follows the warehouse's quantity, 18 * 2.5 = 45; the item's total stock would give
    // 75.
    EXPECT_DOUBLE_EQ(q.field("库存总额").asDouble(), 45);
}

TEST_F(DataModuleTest, StatementDetailsShowExpensesAsPositiveCosts) {
    // Expenses are stored as negative amounts, so -50 has to appear as 50 in the cost queries,
    // while income of 80 keeps its sign.
    execute(
        "insert into [费用收入] ([日期],[项目名称],[项目类型],[金额],[经办人]) values"
        "('2024-05-01 00:00:00','水电','费用',-50,'张'),"
        "('2024-05-01 00:00:00','租金收入','收入',80,'李')");
    struct Case {
        Query* query;
        const char* name;  // bound to :xmmc where the query has it
        const char* expectedItem;
        double expectedAmount;
    };
    const std::vector<Case> cases = {
        {&dm().ADOQ_jyqkqtzc, nullptr, "水电", 50},
        {&dm().ADOQ_jyqkdxzc, "水电", "水电", 50},
        {&dm().ADOQ_jyqkqtsr, nullptr, "租金收入", 80},
        {&dm().ADOQ_jyqkdxsr, "租金收入", "租金收入", 80},
    };
    for (const Case& c : cases) {
        Query& q = *c.query;
        // Both ends are the same moment as the rows, so the rows are found only if the period
        // includes its start and its end.
        q.bindText("time1", "2024-05-01 00:00:00");
        q.bindText("time2", "2024-05-01 00:00:00");
        // The queries for all items have no such parameter; only those for a single item are given
        // a name.
        if (c.name) q.bindText("xmmc", c.name);
        q.open();
        ASSERT_EQ(q.recordCount(), 1) << q.sql().toStdString();
        EXPECT_EQ(q.fieldNames(), QStringList({"日期", "项目名称", "金额", "经办人"}));
        EXPECT_EQ(q.field("项目名称").asString(), c.expectedItem);
        EXPECT_DOUBLE_EQ(q.field("金额").asDouble(), c.expectedAmount) << q.sql().toStdString();
        q.close();
    }
}

TEST_F(DataModuleTest, DocumentsOfAPeriodOfDaysIncludeBothEndsInDateThenNumberOrder) {
    execute(
        "insert into [单据汇总] ([日期],[单号],[类型]) values"
        "('2024-05-02 00:00:00','JH202405020001','进货'),"
        "('2024-05-01 00:00:00','JH202405010002','进货'),"
        "('2024-05-01 00:00:00','JH202405010001','进货'),"
        "('2024-05-03 00:00:00','JH202405030001','进货')");
    Query& q = dm().ADOQ_djhz;
    // Dates are bound as dates, so a document dated on the last day counts.
    q.bindDate("time1", QDate(2024, 5, 1));
    // The document of 2 May is included and that of 3 May is not. The rows were inserted out of
    // order, so the expected list also proves the sorting by date and, within 1 May, by number.
    q.bindDate("time2", QDate(2024, 5, 2));
    q.open();
    EXPECT_EQ(ColumnValues(q, "单号"),
              QStringList({"JH202405010001", "JH202405010002", "JH202405020001"}));
}

TEST_F(DataModuleTest, GoodsSummaryListsOnlyItemsWithAQuantity) {
    execute(
        "insert into [商品消费汇总] ([消费项目],[销售数量],[销售单价],[销售金额]) values"
        "('3号啤酒',3,10,30),('1号茶水',0,10,0),('2号果盘',1,20,20)");
    Query& q = dm().ADODS_spxfhz;
    q.open();
    // 1号茶水 has a quantity of 0 and is left out. The other two come back in order of their names,
    // although 3号啤酒 was inserted first.
    EXPECT_EQ(ColumnValues(q, "消费项目"), QStringList({"2号果盘", "3号啤酒"}));
}

TEST_F(DataModuleTest, CloseClosesEveryDatasetAndTheConnectionAndOpenComesBack) {
    dm().ADODS_hysz.open();
    // The two free queries are missing from namedQueries(), so they are opened and checked by
    // hand; the loop below would not notice if one stayed open.
    dm().ADOQ_change.setSql("select * from [操作人员]");
    dm().ADOQ_change.open();
    dm().ADODS_list.setSql("select * from [商品类别]");
    dm().ADODS_list.open();

    dm().close();
    EXPECT_FALSE(dm().mainADOC.isOpen());
    EXPECT_FALSE(dm().ADOQ_change.isOpen());
    EXPECT_FALSE(dm().ADODS_list.isOpen());
    for (const auto& [name, query] : dm().namedQueries()) {
        EXPECT_FALSE(query->isOpen()) << name.toStdString();
    }

    // Restore and compaction reconnect the same module to the file.
    dm().open(folder().databasePath(), kTestDatabaseKey);
    // The same query object works again after the reconnect, so references to the module's
    // datasets stay usable.
    dm().ADODS_hysz.open();
    EXPECT_EQ(dm().ADODS_hysz.recordCount(), 1);
}
