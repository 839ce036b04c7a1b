/*
 * Changes booked consumption lines, with one transaction per correction. A refund inserts a
 * negative line beside the original, while a comp and a move update the original row. Each then
 * recalculates the wristband totals, adjusts the commission rows tied to the line's id, asks for a
 * board refresh and commits last. The writing functions do not repeat the checks offered here, so
 * a caller has to make them first.
 */
#include "frontdesk/line_corrections.h"

#include <algorithm>

#include "core/board_link.h"
#include "core/money.h"
#include "core/open_bill.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "frontdesk/consumption_booking.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"

namespace {

Connection& Db() { return vexmorDMForm->mainADOC; }

const QString kRoomMarker = QStringLiteral("包间");

// The lines are matched by code and exact name, not by id, so equal items booked separately are
// summed together. Without a match coalesce turns the null sum into 0.
double SumOfLines(const BookedLine& line, const QString& item) {
    Query q(Db(), QStringLiteral("select coalesce(sum([消费数量]),0) from [顾客消费] where "
                                 "[帐单号]=:zdh and [手牌号]=:sph and [项目编码]=:xmbm and "
                                 "[消费项目]=:xfxm"));
    q.bindText(QStringLiteral("zdh"), line.bill);
    q.bindText(QStringLiteral("sph"), line.wristband);
    q.bindText(QStringLiteral("xmbm"), line.code);
    q.bindText(QStringLiteral("xfxm"), item);
    q.open();
    return q.field(0).asDouble();
}

}  // namespace

// The room marker may stand anywhere in the name, but the minimum charge must match exactly.
bool LineTakesNoCorrection(const QString& item) {
    return item.contains(kRoomMarker) || item == kMinimumChargeItem;
}

double RefundableQuantity(const BookedLine& line) {
    // The refund lines hold negative quantities, so the sum is what is left.
    const double left = SumOfLines(line, line.item) + SumOfLines(line, line.item + kRefundSuffix);
    // With a line of 3, a second line of 2 for the same item and earlier refunds of -4, 1 is left,
    // so this line can give back 1 and not 3.
    return std::max(0.0, std::min(line.quantity, left));
}

void RefundLine(const BookedLine& line, double quantity) {
    // The caller passes a positive quantity and the sign is turned here: 2 at 12.50 gives -25.00.
    const double amount = -RoundToCents(quantity * line.price);
    TransactionGuard guard(Db());
    if (ReadItemFacts(line.code).category == kPackageCategory)
        BookPackageContents(line.bill, line.wristband, line.code, -quantity, kRefundSuffix);
    ConsumptionLine refund;
    refund.bill = line.bill;
    refund.wristband = line.wristband;
    refund.code = line.code;
    refund.item = line.item + kRefundSuffix;
    refund.price = line.price;
    refund.quantity = -quantity;
    refund.amount = amount;
    refund.waiter = line.technician;
    refund.billingMode = line.billingMode;
    InsertConsumptionLine(refund);
    RecordNewConsumption(line.bill, line.wristband, refund.item, line.price, -quantity, amount,
                         line.technician);
    RecalcWristbandTotal(line.bill, line.wristband);
    Query& commission = ChangeQuery(
        QStringLiteral("update [员工提成] set [数量]=max([数量]-:sl,0) where [标记编号]=:bjbh"));
    commission.bindDouble(QStringLiteral("sl"), quantity);
    // The commission row belongs to the original line, so its id is used and not that of the
    // refund line. A commission quantity of 3 less a refund of 1 becomes 2.
    commission.bindInt(QStringLiteral("bjbh"), line.id);
    commission.exec();
    RefreshBoardDetailAfterCommit();
    guard.commit();
}

bool WristbandHasLineNamed(const QString& bill, const QString& wristband, const QString& item) {
    Query q(Db(), QStringLiteral("select 1 from [顾客消费] where [帐单号]=:zdh and [手牌号]=:bjh "
                                 "and [消费项目]=:xfxm limit 1"));
    q.bindText(QStringLiteral("zdh"), bill);
    q.bindText(QStringLiteral("bjh"), wristband);
    q.bindText(QStringLiteral("xfxm"), item);
    q.open();
    return !q.eof();
}

void CompLine(const BookedLine& line) {
    // The new name also takes the line out of RefundableQuantity's sum for the original name.
    const QString comped = line.item + kCompSuffix;
    TransactionGuard guard(Db());
    {
        // The quantity is left as it was, so the line still shows how much was given away.
        Query& q = ChangeQuery(QStringLiteral(
            "update [顾客消费] set [消费项目]=:xfxm,[项目单价]=0,[消费金额]=0 where [编号]=:bh"));
        q.bindText(QStringLiteral("xfxm"), comped);
        q.bindInt(QStringLiteral("bh"), line.id);
        q.exec();
    }
    RecordNewConsumption(line.bill, line.wristband, comped, 0, line.quantity, 0,
                         QStringLiteral("*"));
    // Has to follow the update, so that the total is worked out with the line's amount at 0.
    RecalcWristbandTotal(line.bill, line.wristband);
    Query& commission =
        ChangeQuery(QStringLiteral("update [员工提成] set [消费金额]=0 where [标记编号]=:bjbh"));
    commission.bindInt(QStringLiteral("bjbh"), line.id);
    commission.exec();
    RefreshBoardDetailAfterCommit();
    guard.commit();
}

void MoveLine(qint64 lineId, const QString& fromBill, const QString& fromWristband,
              const QString& toBill, const QString& toWristband) {
    TransactionGuard guard(Db());
    {
        Query& q = ChangeQuery(
            QStringLiteral("update [顾客消费] set [帐单号]=:zdh,[手牌号]=:bjh where [编号]=:bh"));
        q.bindText(QStringLiteral("zdh"), toBill);
        q.bindText(QStringLiteral("bjh"), toWristband);
        q.bindInt(QStringLiteral("bh"), lineId);
        q.exec();
    }
    Query& commission = ChangeQuery(
        QStringLiteral("update [员工提成] set [帐单号]=:zdh,[手牌号]=:bjh where [标记编号]=:bjbh"));
    commission.bindText(QStringLiteral("zdh"), toBill);
    commission.bindText(QStringLiteral("bjh"), toWristband);
    commission.bindInt(QStringLiteral("bjbh"), lineId);
    commission.exec();
    // Both sides change: the source loses the line's amount and the target gains it. The
    // recalculation comes after the update so that each sees the line in its new place.
    RecalcWristbandTotal(fromBill, fromWristband);
    RecalcWristbandTotal(toBill, toWristband);
    RefreshBoardDetailAfterCommit();
    guard.commit();
}
