/*
 * Holds the rules for money columns against the schema of a new database and against the
 * application's named queries. The first test compares schema and rules in both directions, so a
 * new REAL column has to be classed as money or listed as no money. The second opens each named
 * query and compares the columns that GridColumn takes for money with a fixed table. Most checks
 * do not stop a test, so one run reports many mismatches.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include "platform/data/grid_columns.h"
#include "platform/data/query.h"
#include "support/database_fixture.h"

namespace {

class GridMoneyColumnsTest : public DatabaseFixture {
  protected:
    // Every column of every table of a new database: table -> column -> type.
    QMap<QString, QMap<QString, QString>> schema() {
        QMap<QString, QMap<QString, QString>> tables;
        // sqlite_master lists SQLite's internal tables too, such as sqlite_sequence, which are no
        // part of the application's schema.
        Query names(db(),
                    "select [name] from sqlite_master where [type]='table' and [name] not "
                    "like 'sqlite%' order by [name]");
        for (names.open(); !names.eof(); names.next()) {
            const QString table = names.field(0).asString();
            Query columns(db(), QStringLiteral("pragma table_info([%1])").arg(table));
            for (columns.open(); !columns.eof(); columns.next()) {
                // The first column of a table creates its inner map. The type is the text of the
                // declaration, in whatever case it was written, so compare it without regard to
                // case.
                tables[table][columns.field(QStringLiteral("name")).asString()] =
                    columns.field(QStringLiteral("type")).asString();
            }
        }
        return tables;
    }
};

// Rates, quantities, counts and points: numbers of the schema that are no
// money, wherever they stand.
const QSet<QString> kNumbersThatAreNoMoney = {"打折比例",   "全场打折比率", "消费打折", "商品打折",
                                              "房间费打折", "折对比例",     "消费积分", "提成比例",
                                              "点单提成",   "轮单提成",     "数量",     "消费数量",
                                              "销售数量",   "销售总数",     "当前库存", "报警库存"};

TEST_F(GridMoneyColumnsTest, EveryNumberOfTheSchemaIsMoneyOrNamedAsNoMoney) {
    const auto tables = schema();
    for (auto table = tables.begin(); table != tables.end(); ++table) {
        const QStringList money = MoneyColumnsOf(table.key());
        for (auto column = table->begin(); column != table->end(); ++column) {
            // Only columns declared REAL are checked in this direction. Money kept in a column of
            // another type is covered only by the reverse check below.
            if (column.value().toUpper() != "REAL") continue;
            const bool isMoney = money.contains(column.key());
            // The two flags must differ, so exactly one list claims the column. If both are false,
            // the column is not classed yet; if both are true, the lists contradict each other.
            // [消费数量], for example, passes by being in the set and not among the money columns.
            EXPECT_NE(isMoney, kNumbersThatAreNoMoney.contains(column.key()))
                << "[" << table.key().toStdString() << "].[" << column.key().toStdString()
                << "] is to be money or no money";
        }
    }
    // The reverse direction finds rules for tables or columns that the schema does not have, such
    // as a misspelt or renamed one, which would otherwise never match anything.
    for (const QString& table : TablesWithMoney()) {
        // A missing table ends the test here, since each of its columns would fail as well. A
        // missing column is reported and the loop goes on.
        ASSERT_TRUE(tables.contains(table)) << table.toStdString();
        for (const QString& column : MoneyColumnsOf(table)) {
            EXPECT_TRUE(tables[table].contains(column))
                << "[" << table.toStdString() << "].[" << column.toStdString() << "]";
        }
    }
}

// The columns each named dataset shows as money (datasets without money are
// not listed): straight from a money column, under another name ([押金] as
// [已收押金], [储值卡] as [储值卡消费]) or computed under a money name
// ([库存总额], [金额]).
const QMap<QString, QStringList> kMoneyColumnsOfDatasets = {
    {"ADODS_xfsz", {"消费打折金额", "消费优惠金额", "优惠金额"}},
    {"ADODS_xzxf", {"单价", "金额"}},
    {"ADODS_listgkxf", {"项目单价", "消费金额"}},
    {"ADODS_djq", {"票面金额"}},
    {"ADODS_tmpjzd", {"项目单价", "消费金额"}},
    {"ADODS_tmpxsd", {"单价", "金额"}},
    {"ADODS_jcklx", {"单次刷卡对应的储值金额"}},
    {"ADODS_tmpjcjzd", {"项目单价", "折后单价", "消费金额"}},
    {"ADODS_zdjf", {"单位价格(元)", "最高消费"}},
    {"ADODS_spxx", {"单位成本", "预设单价"}},
    {"ADOQ_xmbmxx", {"单位成本", "预设单价"}},
    {"ADOQ_fjlxxx", {"最低消费", "全天房价", "超员费"}},
    {"ADOQ_xmlbxx", {"单位成本", "预设单价"}},
    {"ADODS_hyxx", {"储值卡余额", "累计消费金额"}},
    {"ADOQ_hybhxx", {"储值卡余额", "累计消费金额"}},
    {"ADOQ_xfxm", {"项目单价", "消费金额"}},
    {"ADODS_xmqd", {"单价"}},
    {"ADOQ_gkxf", {"单价", "金额"}},
    {"ADOQ_xfmx", {"项目单价", "消费金额"}},
    {"ADOQ_zdhxf", {"项目单价", "消费金额"}},
    {"ADOQ_yhfa", {"消费金额"}},
    {"ADODS_gzd", {"已收押金", "消费金额", "优惠金额", "实收金额"}},
    {"ADOQ_jzqdcx", {"项目单价", "应收金额"}},
    {"ADOQ_gzxf", {"项目单价", "应收金额"}},
    {"ADODS_jbxx", {"交接金额", "本班收款金额", "上交营业款", "下放营业款", "签单金额"}},
    {"ADOQ_gkxfxmxx", {"项目单价", "消费金额"}},
    {"ADOQ_hyxf", {"消费金额", "优惠金额", "实收金额", "储值卡消费", "计次卡消费"}},
    {"ADOQ_hyzz", {"转帐金额"}},
    {"ADOQ_hycz", {"本次充值金额", "折兑后金额"}},
    {"ADODS_xssp", {"单价"}},
    {"ADODS_fjlxbjxx", {"最低消费", "全天房价", "超员费"}},
    {"ADODS_fjlxfbjxx", {"最低消费", "全天房价", "超员费"}},
    {"ADOQ_gkxfsph", {"项目单价", "消费金额"}},
    {"ADOQ_gkkdsph", {"押金金额", "消费金额"}},
    {"ADOQ_jzdhybh", {"消费金额", "优惠金额", "实收金额", "储值卡消费", "计次卡消费"}},
    {"ADOQ_hyzzhybh", {"转帐金额"}},
    {"ADOQ_hyczhybh", {"本次充值金额", "折兑后金额"}},
    {"ADOQ_hyjcczhybh", {"本次充值金额"}},
    {"ADOQ_hyjccz", {"本次充值金额"}},
    {"ADOQ_tpspxx", {"单价"}},
    {"ADOQ_hydhxx", {"储值卡余额", "累计消费金额"}},
    {"ADODS_listsp", {"最低消费", "全天房价", "超员费"}},
    {"ADODS_yhfa", {"消费金额"}},
    {"ADODS_xfyhsp", {"单价"}},
    {"ADOQ_jckxx", {"单价"}},
    {"ADODS_jcksp", {"单价"}},
    {"ADODS_tmpjckxx", {"单价"}},
    {"ADOQ_grxfmx", {"项目单价", "应收金额"}},
    {"ADOQ_djhzxx", {"应付帐款", "已付帐款", "应收帐款", "已收帐款"}},
    {"ADODS_tmphd", {"单价", "金额"}},
    {"ADODS_jhsp", {"单位成本"}},
    {"ADODS_tmpxzhd", {"单价", "金额"}},
    {"ADOQ_djhz", {"应付帐款", "已付帐款", "应收帐款", "已收帐款"}},
    {"ADOQ_djhzmx", {"单价", "金额"}},
    {"ADOQ_djmx", {"单价", "金额"}},
    {"ADOQ_djhzdh", {"应付帐款", "已付帐款", "应收帐款", "已收帐款"}},
    {"ADODS_djhzsj", {"应付帐款", "已付帐款", "应收帐款", "已收帐款"}},
    {"ADODS_spkc", {"单位成本", "库存总额"}},
    {"ADOQ_spkcck", {"单位成本", "库存总额"}},
    {"ADODS_kcbj", {"单位成本", "库存总额"}},
    {"ADODS_cbfx", {"单位成本", "平均售价", "销售成本", "销售金额", "毛利"}},
    {"ADOQ_cbfxxx", {"单位成本", "平均售价", "销售成本", "销售金额", "毛利"}},
    {"ADODS_zdkr", {"押金金额", "消费金额"}},
    {"ADODS_ldkr", {"押金金额", "消费金额"}},
    {"ADODS_ldkrqb", {"押金金额", "消费金额"}},
    {"ADOQ_cbfxqd", {"项目单价", "应收金额"}},
    {"ADOQ_spxfhzly", {"应收金额"}},
    {"ADOQ_jzd",
     {"押金", "消费金额", "优惠金额", "实收金额", "签单/抹零", "现金", "储值卡", "代金券", "银行卡",
      "计次卡", "微信", "支付宝"}},
    {"ADODS_zdxf", {"项目单价", "消费金额"}},
    {"ADOQ_ldxf", {"项目单价", "应收金额"}},
    {"ADOQ_jzdcx", {"已收押金", "消费金额", "实收金额", "优惠金额"}},
    {"ADOQ_ygtchz", {"消费金额"}},
    {"ADOQ_ygtchzxx", {"提成金额"}},
    {"ADODS_ygtchz", {"提成金额"}},
    {"ADOQ_ygtcmx", {"消费金额"}},
    {"ADODS_ygtcmx", {"消费总额", "提成金额"}},
    {"ADOQ_ryybb",
     {"消费金额", "优惠金额", "实收金额", "签单/抹零", "现金", "储值卡", "微信", "支付宝", "银行卡",
      "代金券", "计次卡"}},
    {"ADOQ_jzdskrq",
     {"押金", "消费金额", "优惠金额", "实收金额", "签单/抹零", "现金", "储值卡", "代金券", "银行卡",
      "计次卡", "微信", "支付宝"}},
    {"ADOQ_yyybbxx",
     {"消费金额", "优惠金额", "实收金额", "签单/抹零", "现金", "储值卡", "代金券", "银行卡",
      "计次卡", "微信", "支付宝"}},
    {"ADODS_yyybb",
     {"消费金额", "优惠金额", "实收金额", "签单/抹零", "现金", "储值卡", "代金券", "银行卡",
      "计次卡", "微信", "支付宝"}},
    {"ADOQ_jzqdmx", {"项目单价", "应收金额"}},
    {"ADOQ_spxfmx", {"项目单价", "应收金额"}},
    {"ADOQ_spxfhzxx", {"销售单价", "销售金额"}},
    {"ADODS_spxfhz", {"销售单价", "销售金额"}},
    {"ADODS_fysrhz", {"总金额"}},
    {"ADODS_jyqk", {"发生金额(元)", "累计金额(元)"}},
    {"ADOQ_fysrxx", {"金额"}},
    {"ADOQ_fysrhzxx", {"总金额"}},
    {"ADOQ_fysrmx", {"金额"}},
    {"ADOQ_ysyfhz", {"应付帐款", "已付帐款", "应收帐款", "已收帐款"}},
    {"ADOQ_ysyfmx", {"单价", "金额"}},
    {"ADOQ_jyqkxssr", {"金额"}},
    {"ADODS_fysrsj", {"金额"}},
    {"ADOQ_jyqkqtsr", {"金额"}},
    {"ADOQ_jyqkxscb", {"金额"}},
    {"ADOQ_jyqkqtzc", {"金额"}},
    {"ADOQ_jyqkdxsr", {"金额"}},
    {"ADOQ_jyqkdxzc", {"金额"}},
};

// Whether a column holds money is asked of the open query and a column index, without reading a
// value. The check therefore works for datasets that return no rows from a new database.
TEST_F(GridMoneyColumnsTest, EachDatasetShowsItsMoneyColumnsAsMoney) {
    for (const auto& [name, query] : dm().namedQueries()) {
        for (const QString& parameter : query->parameterNames()) {
            // Every parameter gets the same placeholder text. It does not have to match any row,
            // because a select has its columns even when the result is empty.
            query->bindText(parameter, QStringLiteral("XXXYYYZZZ"));
        }
        query->open();
        QStringList money;
        for (int i = 0; i < query->fieldCount(); ++i) {
            // Names are added in the order of the select, and the list comparison below respects
            // order. For ADODS_spkc that means [单位成本] before [库存总额]; swapping them in the SQL
            // fails the test although both are still money.
            if (GridColumn::of(*query, i).holdsMoney()) money << query->fieldName(i);
        }
        query->close();
        // value() returns an empty list for a name that is not in the map, so an unlisted dataset
        // passes only if none of its columns is taken for money. Giving a dataset its first money
        // column therefore needs a new entry above.
        EXPECT_EQ(money, kMoneyColumnsOfDatasets.value(name)) << name.toStdString();
    }
}

}  // namespace
