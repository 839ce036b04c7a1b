#pragma once
#include <QString>

// Open bills and their consumption lines: [顾客开单] holds one row per
// wristband in the house, [顾客消费] the lines booked on them. Every window
// that opens a wristband or books a line writes through these routines, so
// the rows keep one shape. Reads and writes go through the data module's
// connection; callers wrap a save of several rows in one TransactionGuard.

// The generated goods codes of the opening lines.
inline const QString kTicketCode = QStringLiteral("001");
inline const QString kMinimumChargeCode = QStringLiteral("abc123");
inline const QString kTimeFeeCode = QStringLiteral("bcd234");
inline const QString kOvercapacityCode = QStringLiteral("cde345");
inline const QString kTicketItem = QStringLiteral("门票");
inline const QString kMinimumChargeItem = QStringLiteral("最低消费");
inline const QString kTimeFeeItem = QStringLiteral("包间费");
inline const QString kOvercapacityItem = QStringLiteral("超员费");
// [顾客开单].[当前状态] of every open bill row.
inline const QString kOpenBillState = QStringLiteral("正在消费");

// A new bill number "KD" + yyyymmdd + "%0.4d", recorded in [开单帐号] at
// once; throws DailyNumberExhausted after the day's 9999th.
QString TakeOpenBillNumber();

// One [顾客开单] row: name "*", the deposit, total 0, the bill, arrival now,
// no departure, "正在消费", settled bill "*", the logged-in operator and the
// remark as given (the caller trims it and passes "*" for none).
void OpenWristband(const QString& wristband, const QString& bill, double deposit,
                   const QString& remark);

// One consumption line as InsertConsumptionLine writes it.
struct ConsumptionLine {
    QString bill;
    QString wristband;
    QString code;  // [项目编码]
    QString item;  // [消费项目]
    double price = 0;
    double rate = 1;
    double quantity = 1;
    double amount = 0;
    QString waiter = QStringLiteral("*");
    QString billingMode;  // empty: a fixed amount, never time-billed
};

// Inserts the line with [消费时间] = now and [记帐人] = the logged-in operator;
// returns its [编号].
qint64 InsertConsumptionLine(const ConsumptionLine& line);

// What check-in takes from a unit's type: the [房间类型] row whose [项目名称]
// and [项目性质] equal the unit's [名称] and [性质]. A missing row gives no
// minimum charge and no billing mode.
struct UnitTypeTerms {
    bool found = false;
    QString billingMode;  // [计费方式]
    double minimumCharge = 0;
    double allDayPrice = 0;
    double overcapacityFee = 0;
    qint64 capacity = 0;
    bool freeTicket = false;
};
UnitTypeTerms ReadUnitTypeTerms(const QString& name, const QString& nature);

// [预设单价] of goods "001"; 0 when the goods row is missing.
double TicketPrice();
// [单位价格(元)] of the [钟点计费] row of that billing type; 0 when there is none.
double HourlyUnitPrice(const QString& billingMode);

// The opening lines of one wristband on its new bill, in this order: the
// entry ticket when its price is not 0; with `withMinimumCharge` the
// wristband's minimum charge when the type has one; the time-fee line
// "bcd234" "包间费" (quantity 0, amount 0) when the type has a billing mode.
// Guest registration books all three; room opening leaves out the minimum
// charge.
void BookTicketLine(const QString& bill, const QString& wristband, double ticketPrice);
void BookTimeFeeLine(const QString& bill, const QString& wristband, const UnitTypeTerms& type);
void BookWristbandOpeningLines(const QString& bill, const QString& wristband, double ticketPrice,
                               const UnitTypeTerms& type, bool withMinimumCharge);
// A minimum-charge line "abc123" "最低消费" of that amount when it is not 0.
void BookMinimumChargeLine(const QString& bill, const QString& wristband, double amount);

// The room lines of a room opening, on the main wristband:
// - the price of the room line by the billing mode chosen: empty or "不计费"
//   0; "按全天计费" the room type's [全天房价]; any other mode the [单位价格(元)]
//   of the [钟点计费] row of that name (0 when there is none);
double RoomLinePrice(const QString& billingMode, const UnitTypeTerms& roomType);
// - the room line: code = the room number, item = number + "包间", quantity 0,
//   amount 0, the billing mode chosen (time billing prices it);
void BookRoomLine(const QString& bill, const QString& wristband, const QString& roomNumber,
                  const QString& billingMode, double price);
// - whether the k-th staged wristband (1-based) brings the room above its
//   capacity, with `guestsBefore` guests in it already: guestsBefore + k >
//   capacity;
bool BringsRoomAboveCapacity(qint64 capacity, qint64 guestsBefore, int position);
// - an overcapacity line "cde345" "超员费" of the fee, when it is not 0.
void BookOvercapacityLine(const QString& bill, const QString& wristband, double fee);

// A free-ticket room: every "001" line of the bill gets rate 0 and amount 0
// (price and quantity stay).
void ApplyFreeTicket(const QString& bill);

// [顾客开单].[消费金额] of the wristband on its bill := the sum of its lines on
// that bill (0 without lines).
void RecalcWristbandTotal(const QString& bill, const QString& wristband);
