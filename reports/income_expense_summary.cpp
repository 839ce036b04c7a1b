/*
 * Condenses the journal into one total per type name and stores the result in a scratch table that
 * the finance window reads. The journal query is read completely into memory first, then the table
 * is emptied and refilled inside one transaction, and its dataset is reopened after the commit.
 * The detail function works separately on its own query. Both rely on the global data module being
 * set.
 */
#include "reports/income_expense_summary.h"

#include <QHash>
#include <vector>

#include "core/scratch_table.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "reports/optional_equals.h"
#include "reports/scratch_key.h"

namespace {

struct TypeRow {
    QString name;
    double total = 0;
    QString type;
};

// An expense looks in the expense table, any other type in the income table. Of several rows with
// the same name the lowest rowid wins, and a name no longer listed gives an empty remark.
QString TypeRemark(const QString& name, const QString& type) {
    const QString table =
        type == kExpenseType ? QStringLiteral("费用项目") : QStringLiteral("收入项目");
    Query& q = ChangeQuery(
        QStringLiteral("select [附加说明] from [%1] where [类型名称]=:lxmc order by rowid")
            .arg(table));
    q.bindText(QStringLiteral("lxmc"), name);
    q.open();
    const QString remark = q.eof() ? QString() : q.field(0).asString();
    q.close();
    return remark;
}

}  // namespace

void RebuildIncomeExpenseSummary(const QDate& from, const QDate& to, const QString& typeChoice) {
    TvexmorDMForm& dm = *vexmorDMForm;
    Query& journal = dm.ADOQ_fysrxx;
    journal.close();
    journal.bindDate(QStringLiteral("time1"), from);
    journal.bindDate(QStringLiteral("time2"), to);
    journal.open();
    // Any choice other than the two type names, kAllTypes included, becomes an empty value and so
    // leaves the journal unfiltered.
    const bool restricted = typeChoice == kExpenseType || typeChoice == kIncomeType;
    journal.setFilter(
        OptionalEquals(QStringLiteral("项目类型"), restricted ? typeChoice : QString()));

    std::vector<TypeRow> rows;
    // Maps a name's key to its position in rows; positions stay valid when the vector grows, and
    // rows keep first-met order. Amounts 100 for A, 50 for B and -30 for A give A 70, B 50.
    QHash<QString, size_t> byName;
    for (journal.first(); !journal.eof(); journal.next()) {
        const QString name = journal.field(QStringLiteral("项目名称")).asString();
        const double amount = journal.field(QStringLiteral("金额")).asDouble();
        const QString key = ScratchKey(name);
        const auto found = byName.constFind(key);
        if (found != byName.constEnd()) {
            rows[*found].total += amount;
        } else {
            // The size is taken before push_back, so it is the index the new row is about to get.
            byName.insert(key, rows.size());
            rows.push_back({name, amount, journal.field(QStringLiteral("项目类型")).asString()});
        }
    }

    TransactionGuard guard(dm.mainADOC);
    dm.ADODS_fysrhz.clearFilter();
    ResetScratchTable(QStringLiteral("费用收入汇总"), dm.ADODS_fysrhz);
    dm.ADODS_fysrhz.close();
    for (const TypeRow& row : rows) {
        const QString remark = TypeRemark(row.name, row.type);
        Query& insert = ChangeQuery(
            QStringLiteral("insert into [费用收入汇总] ([项目名称],[总金额],[项目类型],[附加说明]) "
                           "values (:xmmc,:zje,:xmlx,:fjsm)"));
        insert.bindText(QStringLiteral("xmmc"), row.name);
        insert.bindDouble(QStringLiteral("zje"), row.total);
        insert.bindText(QStringLiteral("xmlx"), row.type);
        insert.bindText(QStringLiteral("fjsm"), remark);
        insert.exec();
    }
    guard.commit();
    dm.ADODS_fysrhz.open();
}

void OpenIncomeExpenseDetail(const QString& typeName, const QDate& from, const QDate& to) {
    Query& detail = vexmorDMForm->ADOQ_fysrmx;
    // Closed first so that reopening runs the query with the new period and name.
    detail.close();
    detail.bindDate(QStringLiteral("time1"), from);
    detail.bindDate(QStringLiteral("time2"), to);
    detail.bindText(QStringLiteral("xmmc"), typeName);
    detail.open();
}
