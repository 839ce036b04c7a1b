/*
 * Refills the monthly report table on the database side: the scratch table is emptied and one of
 * two prepared statements inserts the day sums.
 */
#include "reports/monthly_revenue.h"

#include <QTime>

#include "core/scratch_table.h"
#include "db/data_module.h"

void RebuildMonthlyRevenue(const QDate& from, const QDate& to, const QString& state) {
    TvexmorDMForm& dm = *vexmorDMForm;
    TransactionGuard guard(dm.mainADOC);
    dm.ADODS_yyybb.clearFilter();
    ResetScratchTable(QStringLiteral("月营业报表"), dm.ADODS_yyybb);
    dm.ADODS_yyybb.close();
    // An empty state must take the first statement, since zt is bound only for the second.
    Query& days = state.isEmpty() ? dm.ADOQ_yyybbtj : dm.ADOQ_yyybbtjzt;
    days.bindDateTime(QStringLiteral("time1"), QDateTime(from, QTime(0, 0, 0)));
    days.bindDateTime(QStringLiteral("time2"), QDateTime(to, QTime(23, 59, 59)));
    if (!state.isEmpty()) days.bindText(QStringLiteral("zt"), state);
    days.exec();
    guard.commit();
}
