/*
 * Runs one query end to end through the report renderer: a temporary database is filled, the open
 * query is filtered and set as a layout's detail rows, and the rendered texts are compared.
 * Rendering comes before the query is closed and the table emptied, so the comparison also shows
 * that the report holds its own texts.
 */
#include "platform/report/query_row_source.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/report/report_renderer.h"

namespace {

// A layout over a real query prints the rows its filter shows, with dates as
// dates, and keeps them after the table is emptied.
TEST(QueryRowSourceTest, PrintsTheFilteredRowsOfAnOpenedQuery) {
    // Declared before the connection, so it is destroyed after it and the folder is removed last.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Connection db;
    db.create(dir.filePath(QStringLiteral("r.cld")), QStringLiteral("k"));
    db.executeScript(
        QStringLiteral("create table [交班信息] ([编号] integer primary key autoincrement, "
                       "[交班时间] datetime, [交班员工] text collate nocase, [交接金额] real);"
                       "insert into [交班信息] ([交班时间],[交班员工],[交接金额]) values "
                       "('2024-03-15 08:00:00','张三',100.5),('2024-03-15 16:00:00','李四',200),"
                       "('2024-03-16 08:00:00','张三',null);"));

    Query query(db, QStringLiteral("select * from [交班信息] order by [编号]"));
    query.open();
    // Leaves rows 1 and 3; the 200 of row 2 must show up in neither the count nor the sum.
    query.setFilter(ListFilter::equals(QStringLiteral("交班员工"), QStringLiteral("张三")));

    ReportLayout layout;
    layout.page = PageSetup::a4();
    ReportBand& detail = layout.addBand(BandKind::Detail, 6);
    detail.addField(QStringLiteral("交班时间"), QRectF(0, 0, 40, 5),
                    QStringLiteral("yy-mm-dd hh:nn"));
    detail.addField(QStringLiteral("交班员工"), QRectF(40, 0, 30, 5));
    detail.addField(QStringLiteral("交接金额"), QRectF(70, 0, 30, 5), QStringLiteral("0.00"));
    ReportBand& summary = layout.addBand(BandKind::Summary, 6);
    summary.addCount(QRectF(0, 0, 40, 5), QStringLiteral("记录数："));
    summary.addSum(QStringLiteral("交接金额"), QRectF(70, 0, 30, 5), QStringLiteral("0.00"));
    layout.setDetailRows(query);

    const RenderedReport report = RenderReport(layout);
    query.close();
    db.executeScript(QStringLiteral("delete from [交班信息];"));

    // The second printed row has only two texts, because its null amount prints nothing. The sum
    // skips that null as well and stays at 100.50.
    EXPECT_EQ(report.texts(), (QStringList{QStringLiteral("24-03-15 08:00"), QStringLiteral("张三"),
                                           QStringLiteral("100.50"),
                                           QStringLiteral("24-03-16 08:00"), QStringLiteral("张三"),
                                           QStringLiteral("记录数：2"), QStringLiteral("100.50")}));
}

}  // namespace
