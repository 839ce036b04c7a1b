#pragma once
#include <QString>
#include <QVariant>

#include "cashier/cashier_modes.h"

// What a settlement does to the open bill, goods, stock, technicians, units
// and the member, inside the caller's transaction on the data module's
// connection. They check nothing and let database errors through, so the
// caller rolls the whole settlement back. Board changes wait for the commit.

inline const QString kSeveralWristbands = QStringLiteral("多个手牌");

// Which "主仓库" rows a sold line lowers: those of stocked goods ([进货标记]),
// as a settlement does, or those of every line, as a counter sale does.
// [当前库存] changes for stocked goods only either way.
enum class WarehouseEffect { StockedGoodsOnly, EveryLine };

// The goods' [销售总数] grows by the quantity, and the stock falls by it as
// `effect` says (nothing but the warehouse row when no goods has the code).
void CountGoodsSold(const QString& code, double quantity, WarehouseEffect effect);

// One row of [结帐清单]; [消费结束时间] is now. Money is written in cents,
// as every amount of a settlement is.
struct SettledLine {
    QString billNumber;
    QString wristband;
    QString code;
    QString item;
    double price = 0;
    double rate = 1;
    double quantity = 0;
    double amount = 0;
    QVariant bookedAt;  // [入帐时间] as stored
    QString bookedBy;
    QString waiter;
};
void InsertSettledLine(const SettledLine& line);

// Per line of [临时结帐单], in list order: the goods' sold total, the stock
// of stocked goods in "主仓库", the technician freed (minimum lines touch
// none of these), the [结帐清单] row, and for a room line (the room number +
// "包间") the room released, unless an open room line of that room remains
// outside this settlement (another party took the room since).
void WriteSettledLines(const QString& settlementNumber);

// The technician of the first commission row of a consumption line becomes
// "闲" with no guest; nothing without one.
void ReleaseTechnician(qint64 lineId);

// The unit after checkout: "预订" while an active reservation names it, else
// "可供"; a room also loses its guest wristband and count. After the commit,
// when the board shows the kind ("手牌类" or "区域类"), its item gets the
// state's icon and the counters move from "占用" to the new state.
void ReleaseUnit(const QString& unitNumber, const QString& kind);

// One bill: the bill's wristbands, or only `wristband` unless the shown
// wristband is "多个手牌", are released and their open rows deleted. The
// chosen wristbands: every wristband of [结帐手牌区], whatever its bill.
// None: nothing.
void ReleaseSettledWristbands(SettleScope settleMode, const QString& billNumber,
                              const QString& wristband, const QString& shownWristband);

// The member's [累计消费金额] grows by the amount, the total written in
// cents; with points on in [会员设置] and the member's switch on, [当前积分]
// grows by the amount per [消费积分], cut to a whole number (no points when
// that setting is 0 or less).
void AccrueMemberTotals(const QString& memberNumber, double amount);

// The member's [储值卡余额] := balance, in cents (for a card that pays in
// uses, whole uses stay as they are).
void SetStoredValueBalance(const QString& memberNumber, double balance);

// Points earned by an amount at `amountPerPoint` (0 when it is not positive).
qint64 PointsEarned(double amount, double amountPerPoint);
