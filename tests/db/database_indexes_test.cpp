#include "db/database_indexes.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/data/sqlite.h"
#include "support/database_fixture.h"

namespace {

class DatabaseIndexesTest : public DatabaseFixture {
  protected:
    QStringList presentIndexes() {
        Query q(db(), QStringLiteral("select [name] from sqlite_master where [type]='index'"));
        q.open();
        QStringList names;
        for (q.first(); !q.eof(); q.next()) names << q.field(0).asString();
        return names;
    }
    QString plan(const QString& sql) {
        const QByteArray text = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db().handle(), text.constData(), -1, &statement, nullptr),
                  SQLITE_OK);
        QStringList details;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            details << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)));
        }
        sqlite3_finalize(statement);
        return details.join(QStringLiteral(" | "));
    }
};

TEST_F(DatabaseIndexesTest, AFileMadeWithoutTheIndexesGetsThemAllWhenOpened) {
    const QStringList wanted = IndexNames();
    ASSERT_GT(wanted.size(), 20);
    for (const QString& name : wanted) execute(QStringLiteral("drop index [%1]").arg(name));
    for (const QString& name : wanted)
        ASSERT_FALSE(presentIndexes().contains(name)) << name.toStdString();

    dm().close();
    dm().open(folder().databasePath(), kTestDatabaseKey);
    const QStringList present = presentIndexes();
    for (const QString& name : wanted) EXPECT_TRUE(present.contains(name)) << name.toStdString();
    // The unique indexes of the schema stay as they were.
    EXPECT_TRUE(present.contains(QStringLiteral("uq_会员信息_会员编号")));
}

TEST_F(DatabaseIndexesTest, KeyLookUpsAndTheStatementsOverHistoryUseAnIndex) {
    const QStringList statements = {
        dm().ADOQ_hybhxx.sql(),      // a member by number
        dm().ADOQ_xmbmxx.sql(),      // goods by code
        dm().ADOQ_findsamery.sql(),  // an operator
        QStringLiteral("select * from [技师] where [编号]=:bh"),
        dm().ADOQ_spfjbhxx.sql(),  // a wristband or room by number
        dm().ADOQ_gkkdsph.sql(),   // the open bill of a wristband
        dm().ADOQ_xfxm.sql(),      // its lines
        dm().ADOQ_jzd.sql(),       // settled bills of a period
        dm().ADOQ_jzqdmx.sql(),    // settled lines of a period
        dm().ADOQ_ldxf.sql(),      // departed consumption of a period
        dm().ADOQ_ygtcmx.sql(),    // a technician's commission of a period
        dm().ADODS_gzd.sql(),      // the credit bills
        dm().ADOQ_jzdjexx.sql(),   // the takings of a shift
        dm().ADODS_jbxx.sql(),     // the handover log, newest first
        dm().ADOQ_jzqdcx.sql(),    // the lines of one
        dm().ADOQ_hydhxx.sql(),    // a member by phone
        QStringLiteral("select count([帐单号]) from [结帐单] where [会员编号]=:hybh and "
                       "[收款时间]>=:time1 and [收款时间]<=:time2 and [结帐状态]<>:jzzt"),
    };
    for (const QString& sql : statements) {
        const QString shown = plan(sql);
        EXPECT_TRUE(shown.contains(QStringLiteral(" USING INDEX ")) ||
                    shown.contains(QStringLiteral(" USING COVERING INDEX ")))
            << sql.toStdString() << "\n  " << shown.toStdString();
    }
}

// An index on a key must not make a select of the key alone come back sorted:
// pick lists and shift rotation list rows in the order they were written.
TEST_F(DatabaseIndexesTest, AKeySelectedAloneComesBackInTheOrderItsRowsWereWritten) {
    execute("insert into [操作人员] ([操作人员]) values ('王五'),('张三'),('李四')");
    execute("insert into [会员信息] ([会员编号]) values ('M3'),('M1'),('M2')");
    execute("insert into [技师] ([编号]) values ('J3'),('J1'),('J2')");
    execute("insert into [手牌房间] ([编号]) values ('S3'),('S1'),('S2')");
    struct Case {
        QString sql;
        QStringList expected;
    };
    const Case cases[] = {
        {dm().ADODS_gzry.sql(), {"王五", "张三", "李四"}},
        {"select [会员编号] from [会员信息]", {"M3", "M1", "M2"}},
        {"select [编号] from [技师]", {"J3", "J1", "J2"}},
        {"select [编号] from [手牌房间]", {"S3", "S1", "S2"}},
    };
    for (const Case& c : cases) {
        Query q(db(), c.sql);
        q.open();
        QStringList values;
        for (q.first(); !q.eof(); q.next()) values << q.field(0).asString();
        EXPECT_EQ(values, c.expected) << c.sql.toStdString();
    }
}

}  // namespace
