#include "reports/commission.h"

#include <QHash>
#include <vector>

#include "core/money.h"
#include "core/scratch_table.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "reports/scratch_key.h"

double CommissionOf(const CommissionRow& row) {
    if (row.kind == 1) return row.quantity * row.rate;
    return row.price * row.quantity * row.discount * row.rate;
}

QString CommissionKindText(int kind) {
    return kind == 1 ? QStringLiteral("按金额提成") : QStringLiteral("按比例提成");
}

double CommissionRateShown(const CommissionRow& row) { return row.kind == 1 ? 0.0 : row.rate; }

double CommissionSalesAmount(const CommissionRow& row) {
    return RoundToCents(row.price * row.quantity * row.discount);
}

namespace {

CommissionRow ReadCommissionRow(const Query& q) {
    CommissionRow row;
    row.kind = static_cast<int>(q.field(QStringLiteral("提成类别")).asInt());
    row.rate = q.field(QStringLiteral("提成比例")).asDouble();
    row.quantity = q.field(QStringLiteral("数量")).asDouble();
    row.price = q.field(QStringLiteral("消费金额")).asDouble();
    row.discount = q.field(QStringLiteral("打折比例")).asDouble();
    return row;
}

void BindSpan(Query& q, const QDateTime& begin, const QDateTime& end) {
    q.bindDateTime(QStringLiteral("begintime"), begin);
    q.bindDateTime(QStringLiteral("endtime"), end);
}

struct TechnicianTotal {
    QString number;
    QString name;
    double total = 0;
};

}  // namespace

void RebuildCommissionTotals(const QDateTime& begin, const QDateTime& end) {
    TvexmorDMForm& dm = *vexmorDMForm;
    // The totals are added up in memory (the same rounding after each
    // addition as a look-up per row would give) and written once each.
    std::vector<TechnicianTotal> totals;
    QHash<QString, size_t> byNumber;
    Query& source = dm.ADOQ_ygtchz;
    source.close();
    BindSpan(source, begin, end);
    source.open();
    for (source.first(); !source.eof(); source.next()) {
        const QString number = source.field(QStringLiteral("技师编号")).asString();
        const double c = CommissionOf(ReadCommissionRow(source));
        const QString key = ScratchKey(number);
        const auto found = byNumber.constFind(key);
        if (found != byNumber.constEnd()) {
            TechnicianTotal& t = totals[*found];
            t.total = RoundToCents(t.total + c);
        } else {
            byNumber.insert(key, totals.size());
            totals.push_back(
                {number, source.field(QStringLiteral("技师姓名")).asString(), RoundToCents(c)});
        }
    }
    source.close();

    TransactionGuard guard(dm.mainADOC);
    dm.ADODS_ygtchz.clearFilter();
    ResetScratchTable(QStringLiteral("员工提成汇总"), dm.ADODS_ygtchz);
    dm.ADODS_ygtchz.close();
    for (const TechnicianTotal& t : totals) {
        Query& insert = ChangeQuery(
            QStringLiteral("insert into [员工提成汇总] ([技师编号],[技师姓名],[提成金额]) values "
                           "(:jsbh,:jsxm,:tcje)"));
        insert.bindText(QStringLiteral("jsbh"), t.number);
        insert.bindText(QStringLiteral("jsxm"), t.name);
        insert.bindDouble(QStringLiteral("tcje"), t.total);
        insert.exec();
    }
    guard.commit();
}

void RebuildCommissionDetail(const QString& technicianNumber, const QDateTime& begin,
                             const QDateTime& end) {
    TvexmorDMForm& dm = *vexmorDMForm;
    TransactionGuard guard(dm.mainADOC);
    dm.ADODS_ygtcmx.close();
    ResetScratchTable(QStringLiteral("员工提成明细"), dm.ADODS_ygtcmx);
    dm.ADODS_ygtcmx.close();
    Query& source = dm.ADOQ_ygtcmx;
    source.close();
    source.bindText(QStringLiteral("jsbh"), technicianNumber);
    BindSpan(source, begin, end);
    source.open();
    for (source.first(); !source.eof(); source.next()) {
        const CommissionRow row = ReadCommissionRow(source);
        Query& insert = ChangeQuery(
            QStringLiteral("insert into [员工提成明细] "
                           "([服务时间],[服务项目],[提成类型],[消费总额],[提成比例],[提成金额]) "
                           "values (:fwsj,:fwxm,:tclx,:xfze,:tcbl,:tcje)"));
        insert.bind(QStringLiteral("fwsj"), source.field(QStringLiteral("服务时间")).value());
        insert.bindText(QStringLiteral("fwxm"),
                        source.field(QStringLiteral("服务项目")).asString());
        insert.bindText(QStringLiteral("tclx"), CommissionKindText(row.kind));
        insert.bindDouble(QStringLiteral("xfze"), CommissionSalesAmount(row));
        insert.bindDouble(QStringLiteral("tcbl"), CommissionRateShown(row));
        insert.bindDouble(QStringLiteral("tcje"), RoundToCents(CommissionOf(row)));
        insert.exec();
    }
    source.close();
    guard.commit();
}
