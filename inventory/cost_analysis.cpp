#include "inventory/cost_analysis.h"

#include "core/money.h"
#include "core/quantity.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"

namespace {

void InsertRow(const Query& item, const Query& line) {
    const double quantity = RoundQuantity(line.field(QStringLiteral("消费数量")).asDouble());
    const double amount = line.field(QStringLiteral("应收金额")).asDouble();
    const double cost = item.field(QStringLiteral("单位成本")).asDouble();
    Query& insert = ChangeQuery(QStringLiteral(
        "insert into [成本分析] ([项目类别],[项目编码],[项目名称],[单位],[单位成本],[平均售价],"
        "[销售数量],[销售成本],[销售金额],[毛利],[进货标记]) values(:xmlb,:xmbm,:xmmc,:dw,:dwcb,"
        ":pjsj,:xssl,:xscb,:xsje,:ml,:jhbj)"));
    insert.bind(QStringLiteral("xmlb"), item.field(QStringLiteral("项目类别")).value());
    insert.bind(QStringLiteral("xmbm"), line.field(QStringLiteral("项目编码")).value());
    insert.bind(QStringLiteral("xmmc"), item.field(QStringLiteral("项目名称")).value());
    insert.bind(QStringLiteral("dw"), item.field(QStringLiteral("单位")).value());
    insert.bindDouble(QStringLiteral("dwcb"), cost);
    insert.bindDouble(QStringLiteral("pjsj"),
                      RoundProductToCents(line.field(QStringLiteral("项目单价")).asDouble(),
                                          line.field(QStringLiteral("打折比例")).asDouble()));
    insert.bindDouble(QStringLiteral("xssl"), quantity);
    insert.bindDouble(QStringLiteral("xscb"), RoundProductToCents(quantity, cost));
    insert.bindDouble(QStringLiteral("xsje"), amount);
    insert.bindDouble(QStringLiteral("ml"), RoundToCents(amount - quantity * cost));
    insert.bindBool(QStringLiteral("jhbj"), item.field(QStringLiteral("进货标记")).asBool());
    insert.exec();
}

void UpdateRow(const Query& row, const Query& line) {
    const double quantity = RoundQuantity(line.field(QStringLiteral("消费数量")).asDouble() +
                                          row.field(QStringLiteral("销售数量")).asDouble());
    const double amount = line.field(QStringLiteral("应收金额")).asDouble() +
                          row.field(QStringLiteral("销售金额")).asDouble();
    const double cost = row.field(QStringLiteral("单位成本")).asDouble();
    Query& update = ChangeQuery(QStringLiteral(
        "update [成本分析] set [平均售价]=:pjsj,[销售数量]=:xssl,[销售成本]=:xscb,[销售金额]=:xsje,"
        "[毛利]=:ml where [项目编码]=:xmbm"));
    update.bindDouble(QStringLiteral("pjsj"),
                      quantity != 0 ? RoundQuotientToCents(amount, quantity) : 0.0);
    update.bindDouble(QStringLiteral("xssl"), quantity);
    update.bindDouble(QStringLiteral("xscb"), RoundProductToCents(quantity, cost));
    update.bindDouble(QStringLiteral("xsje"), amount);
    update.bindDouble(QStringLiteral("ml"), RoundToCents(amount - quantity * cost));
    update.bind(QStringLiteral("xmbm"), line.field(QStringLiteral("项目编码")).value());
    update.exec();
}

}  // namespace

void RebuildCostAnalysis(const QDateTime& begin, const QDateTime& end) {
    TvexmorDMForm& dm = *vexmorDMForm;
    TransactionGuard guard(dm.mainADOC);
    ChangeQuery(QStringLiteral("delete from [成本分析]")).exec();

    Query& lines = dm.ADOQ_jzqdmx;
    lines.close();
    lines.bindDateTime(QStringLiteral("begintime"), begin);
    lines.bindDateTime(QStringLiteral("endtime"), end);
    lines.open();
    Query& item = dm.ADOQ_xmbmxx;
    Query& row = dm.ADOQ_cbfxxx;
    for (lines.first(); !lines.eof(); lines.next()) {
        const QVariant code = lines.field(QStringLiteral("项目编码")).value();
        item.close();
        item.bind(QStringLiteral("xmbm"), code);
        item.open();
        if (item.eof()) continue;
        row.close();
        row.bind(QStringLiteral("xmbm"), code);
        row.open();
        if (row.eof()) {
            InsertRow(item, lines);
        } else {
            UpdateRow(row, lines);
        }
    }
    item.close();
    row.close();
    lines.close();
    guard.commit();
}
