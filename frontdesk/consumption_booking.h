#pragma once
#include <QString>
#include <QStringList>

// The writes and reads of booking an item on a wristband, as the
// consumption window and the technician choice share them. The callers run
// them inside one TransactionGuard.

inline const QString kPackageCategory = QStringLiteral("套票");
inline const QString kCompSuffix = QStringLiteral("(赠)");
inline const QString kRefundSuffix = QStringLiteral("(退)");

// [帐单号] of the wristband's first open-bill row; empty when none.
QString BillOfWristband(const QString& wristband);

// The numbers of the occupied units, in order of [编号]: of a kind ([类型]
// "手牌类" or "区域类"), or of one unit type ([名称] and [性质]).
QStringList OccupiedUnitsOfKind(const QString& kind);
// The same for any state ("可供": the units free to take).
QStringList UnitsOfKindInState(const QString& kind, const QString& state);
QStringList OccupiedUnitsOfType(const QString& name, const QString& nature);

// [项目类别] and [计费方式] of the goods item (empty when not found), and
// whether its category needs a technician ([是否需要服务生提供服务] "需要").
struct ItemFacts {
    QString category;
    QString billingMode;
    bool needsTechnician = false;
};
ItemFacts ReadItemFacts(const QString& code);

// A room item: the category names a [房间类型] row of kind "区域类"; that row
// gives the minimum charge and free entry.
struct RoomItemFacts {
    bool isRoom = false;
    double minimumCharge = 0;
    bool freeTicket = false;
};
RoomItemFacts ReadRoomItemFacts(const QString& category);

// The price of a picked item: for a name ending in "包间" the code is a room
// number, and the hourly unit price of the room's type replaces the preset
// price when the type's billing mode names an hourly billing type.
double PickedItemPrice(const QString& code, const QString& name, double presetPrice);

// [手牌号] of the first line of any bill named `itemName`; empty when none.
QString LineHolder(const QString& itemName);

// Free entry: this wristband's "001" lines on the bill that are not comped
// yet get price 0, amount 0 and "(赠)" after their name.
void CompWristbandTickets(const QString& bill, const QString& wristband);

// One zero-price line per item of the package, in the order stored, with
// the package's quantity and [服务生] "*"; a refund passes its negative
// quantity and the suffix "(退)" for the item names.
void BookPackageContents(const QString& bill, const QString& wristband, const QString& packageCode,
                         double quantity, const QString& nameSuffix = {});

// The room taken by a wristband: "占用", wristband + ";", 1 guest. The room
// board's item shows it occupied after the commit; the counters are left to
// the board's refresh.
void OccupyRoom(const QString& roomNumber, const QString& wristband);

// One row of [新增消费] with [消费时间] now and [记帐人] the operator.
void RecordNewConsumption(const QString& bill, const QString& wristband, const QString& item,
                          double price, double quantity, double amount, const QString& waiter);
