/*
 * Computes commission from service rows and stores it in two scratch tables, one with a total per
 * technician and one with the services of a single technician. Both rebuilds bind the period to a
 * source query, read its rows into CommissionQueryRow, price them with CommissionOf and insert the
 * results inside a transaction. The totals are gathered in memory first and written afterwards,
 * while the detail is written as its source is read. Both leave their target dataset closed, so a
 * caller has to open it to see the new rows.
 */
#include "reports/commission.h"

#include <QHash>
#include <vector>

#include "core/money.h"
#include "core/scratch_table.h"
#include "core/written_order.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "reports/scratch_key.h"

// Kind 1 ignores price and discount, so a comped row with price 0 still earns: 3 units at 5 give
// 15. Otherwise price 100, quantity 2, discount 0.8 and rate 0.1 give 16, and a price of 0 gives
// 0.
double CommissionOf(const CommissionQueryRow& row) {
    if (row.kind == 1) return row.quantity * row.rate;
    return row.price * row.quantity * row.discount * row.rate;
}

QString CommissionKindText(int kind) {
    return kind == 1 ? QStringLiteral("按金额提成") : QStringLiteral("按比例提成");
}

double CommissionRateShown(const CommissionQueryRow& row) { return row.kind == 1 ? 0.0 : row.rate; }

double CommissionSalesAmount(const CommissionQueryRow& row) {
    return RoundToCents(row.price * row.quantity * row.discount);
}

namespace {

// The positions of a commission row's columns in an opened source.
struct CommissionColumns {
    // Looks the positions up once per opened source, so the row loops need no search by name. The
    // source must be open by then.
    explicit CommissionColumns(const Query& q)
        : kind(q.fieldIndex(QStringLiteral("提成类别"))),
          rate(q.fieldIndex(QStringLiteral("提成比例"))),
          quantity(q.fieldIndex(QStringLiteral("数量"))),
          price(q.fieldIndex(QStringLiteral("消费金额"))),
          discount(q.fieldIndex(QStringLiteral("打折比例"))) {}
    int kind, rate, quantity, price, discount;
};

// Row `at` (0-based) of an opened source.
CommissionQueryRow ReadCommissionRow(const Query& q, int at, const CommissionColumns& c) {
    CommissionQueryRow row;
    row.kind = static_cast<int>(q.fieldAt(at, c.kind).asInt());
    row.rate = q.fieldAt(at, c.rate).asDouble();
    row.quantity = q.fieldAt(at, c.quantity).asDouble();
    row.price = q.fieldAt(at, c.price).asDouble();
    row.discount = q.fieldAt(at, c.discount).asDouble();
    return row;
}

// Both source queries name their bounds begintime and endtime, which lets one helper serve them.
// It has to run before open().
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
    // The totals are added up here, row by row in the order the rows were
    // written, and written once each: each total is rounded to cents after
    // every addition, which a "group by" sum would not do (three rows of
    // 0.004 total 0, not 0.01).
    std::vector<TechnicianTotal> totals;
    // Maps a key to an index in `totals`, not to a pointer, because push_back may move the
    // elements. The vector keeps the order in which technicians were first met, which the hash
    // would lose.
    QHash<QString, size_t> byNumber;
    Query& source = dm.ADOQ_ygtchz;
    source.close();
    BindSpan(source, begin, end);
    source.open();
    const CommissionColumns columns(source);
    const int numberColumn = source.fieldIndex(QStringLiteral("技师编号"));
    const int nameColumn = source.fieldIndex(QStringLiteral("技师姓名"));
    // The order affects the result: the first row met supplies the name, and rounding after each
    // addition makes a total depend on its sequence.
    for (const int row : RowsInWrittenOrder(source)) {
        const QString number = source.fieldAt(row, numberColumn).asString();
        const double c = CommissionOf(ReadCommissionRow(source, row, columns));
        // Rows are matched by ScratchKey, not by the raw number, so numbers that share a key share
        // one total. The stored number keeps the spelling of the first row.
        const QString key = ScratchKey(number);
        const auto found = byNumber.constFind(key);
        if (found != byNumber.constEnd()) {
            TechnicianTotal& t = totals[*found];
            // For example, a running 3.34 plus 0.004 gives 3.344 and is put back to 3.34, so the
            // fraction is not carried to the next row.
            t.total = RoundToCents(t.total + c);
        } else {
            byNumber.insert(key, totals.size());
            totals.push_back({number, source.fieldAt(row, nameColumn).asString(), RoundToCents(c)});
        }
    }
    // Reading ends before the transaction starts, so the transaction covers just the emptying of
    // the table and the inserts.
    source.close();

    TransactionGuard guard(dm.mainADOC);
    dm.ADODS_ygtchz.clearFilter();
    ResetScratchTable(QStringLiteral("员工提成汇总"), dm.ADODS_ygtchz);
    // Closed again after the reset; ComputeTotals opens it once the new rows are committed.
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
    // A number that matches no row leaves the loop below with nothing to insert, so the table ends
    // up empty. BuildDetailForCurrentRow uses this to blank the detail.
    source.bindText(QStringLiteral("jsbh"), technicianNumber);
    BindSpan(source, begin, end);
    source.open();
    const CommissionColumns columns(source);
    for (source.first(); !source.eof(); source.next()) {
        // recNo() counts from 1 and ReadCommissionRow from 0, hence the - 1.
        const CommissionQueryRow row = ReadCommissionRow(source, source.recNo() - 1, columns);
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
        // Starts again from the raw factors, not from the rounded sales amount: 9.99 × 1 × 0.85 at
        // rate 0.1 stores 8.49 as sold and 0.85 as commission, rounded from 0.84915.
        insert.bindDouble(QStringLiteral("tcje"), RoundToCents(CommissionOf(row)));
        insert.exec();
    }
    source.close();
    guard.commit();
}
