#include "reports/monthly_revenue.h"

#include <QHash>
#include <QTime>
#include <array>
#include <vector>

#include "core/scratch_table.h"
#include "db/change_query.h"
#include "db/data_module.h"

const QStringList& MonthlyRevenueColumns() {
    static const QStringList columns{
        QStringLiteral("消费金额"),  QStringLiteral("优惠金额"), QStringLiteral("实收金额"),
        QStringLiteral("签单/抹零"), QStringLiteral("现金"),     QStringLiteral("储值卡"),
        QStringLiteral("代金券"),    QStringLiteral("银行卡"),   QStringLiteral("计次卡"),
        QStringLiteral("微信"),      QStringLiteral("支付宝")};
    return columns;
}

namespace {

constexpr int kMoneyColumns = 11;

struct DayRow {
    QString day;
    std::array<double, kMoneyColumns> sums{};
};

QString InsertStatement() {
    QString columns = QStringLiteral("[结算日期]");
    QString values = QStringLiteral(":jsrq");
    for (int i = 0; i < kMoneyColumns; ++i) {
        columns += QStringLiteral(",[%1]").arg(MonthlyRevenueColumns().at(i));
        values += QStringLiteral(",:v%1").arg(i);
    }
    return QStringLiteral("insert into [月营业报表] (%1) values (%2)").arg(columns, values);
}

}  // namespace

void RebuildMonthlyRevenue(const QDate& from, const QDate& to, const ListFilter& billFilter) {
    TvexmorDMForm& dm = *vexmorDMForm;
    Query& bills = dm.ADOQ_jzdskrq;
    bills.close();
    bills.clearFilter();
    bills.bindDateTime(QStringLiteral("time1"), QDateTime(from, QTime(0, 0, 0)));
    bills.bindDateTime(QStringLiteral("time2"), QDateTime(to, QTime(23, 59, 59)));
    bills.open();
    bills.setFilter(billFilter);

    std::array<int, kMoneyColumns> positions{};
    for (int i = 0; i < kMoneyColumns; ++i) {
        positions[i] = bills.fieldIndex(MonthlyRevenueColumns().at(i));
    }
    std::vector<DayRow> days;
    QHash<QString, size_t> byDay;
    const int paidAt = bills.fieldIndex(QStringLiteral("收款时间"));
    for (bills.first(); !bills.eof(); bills.next()) {
        // The day of the stored "yyyy-mm-dd hh:nn:ss".
        const QString day = bills.field(paidAt).value().toString().left(10);
        auto found = byDay.constFind(day);
        if (found == byDay.constEnd()) {
            found = byDay.insert(day, days.size());
            days.push_back({day, {}});
        }
        DayRow& row = days[*found];
        for (int i = 0; i < kMoneyColumns; ++i) row.sums[i] += bills.field(positions[i]).asDouble();
    }
    bills.clearFilter();
    bills.close();

    TransactionGuard guard(dm.mainADOC);
    dm.ADODS_yyybb.clearFilter();
    ResetScratchTable(QStringLiteral("月营业报表"), dm.ADODS_yyybb);
    dm.ADODS_yyybb.close();
    const QString statement = InsertStatement();
    for (const DayRow& row : days) {
        Query& insert = ChangeQuery(statement);
        insert.bindText(QStringLiteral("jsrq"), row.day);
        for (int i = 0; i < kMoneyColumns; ++i) {
            insert.bindDouble(QStringLiteral("v%1").arg(i), row.sums[i]);
        }
        insert.exec();
    }
    guard.commit();
}
