/*
 * Opens a wristband on a bill and books the lines that come with it: ticket, minimum charge, time
 * fee, room and overcapacity. The booking functions build a ConsumptionLine and pass it to
 * InsertConsumptionLine, while prices come from the goods, hourly and unit type data. Fixed lines
 * carry their amount at once; time-billed lines start at zero. Booking a line does not touch the
 * total on the wristband's row, so RecalcWristbandTotal has to run after the lines are booked or
 * changed.
 */
#include "core/open_bill.h"

#include "core/current_operator.h"
#include "core/daily_number.h"
#include "core/money.h"
#include "core/sentinels.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/ui/clock.h"

QString TakeOpenBillNumber() { return TakeDailyNumber(DailyNumberKind::OpenBill); }

void OpenWristband(const QString& wristband, const QString& bill, double deposit,
                   const QString& remark) {
    Query& q = ChangeQuery(QStringLiteral(
        "insert into [顾客开单] ([手牌号],[宾客姓名],[押金金额],[消费金额],[帐单号],[进店时间],"
        "[离店时间],[当前状态],[结帐单号],[开单员工],[备注]) values(:sph,:bkxm,:yjje,:xfje,:zdh,"
        ":jdsj,:ldsj,:dqzt,:jzdh,:kdyg,:bz)"));
    q.bindText(QStringLiteral("sph"), wristband);
    q.bindText(QStringLiteral("bkxm"), EmptyTextMarker);
    q.bindDouble(QStringLiteral("yjje"), deposit);
    // The total starts at 0 and is filled from the booked lines by RecalcWristbandTotal; the
    // deposit is kept apart from it.
    q.bindDouble(QStringLiteral("xfje"), 0);
    q.bindText(QStringLiteral("zdh"), bill);
    q.bindDateTime(QStringLiteral("jdsj"), Now());
    // The guest has not left yet, so the leaving time is null and not a marker text.
    q.bindNull(QStringLiteral("ldsj"));
    q.bindText(QStringLiteral("dqzt"), kOpenBillState);
    q.bindText(QStringLiteral("jzdh"), EmptyTextMarker);
    q.bindText(QStringLiteral("kdyg"), CurrentOperatorName());
    q.bindText(QStringLiteral("bz"), remark);
    q.exec();
}

// Price, rate, quantity and amount are stored as given; nothing here checks that they multiply
// out, so the caller must keep them consistent.
qint64 InsertConsumptionLine(const ConsumptionLine& line) {
    Query& q = ChangeQuery(QStringLiteral(
        "insert into [顾客消费] ([帐单号],[手牌号],[项目编码],[消费项目],[项目单价],[打折比例],"
        "[消费数量],[消费金额],[消费时间],[服务生],[记帐人],[计费方式]) values(:zdh,:sph,:xmbm,"
        ":xfxm,:xmdj,:dzbl,:xfsl,:xfje,:xfsj,:fws,:jzr,:jffs)"));
    q.bindText(QStringLiteral("zdh"), line.bill);
    q.bindText(QStringLiteral("sph"), line.wristband);
    q.bindText(QStringLiteral("xmbm"), line.code);
    q.bindText(QStringLiteral("xfxm"), line.item);
    q.bindDouble(QStringLiteral("xmdj"), line.price);
    q.bindDouble(QStringLiteral("dzbl"), line.rate);
    q.bindDouble(QStringLiteral("xfsl"), line.quantity);
    q.bindDouble(QStringLiteral("xfje"), line.amount);
    q.bindDateTime(QStringLiteral("xfsj"), Now());
    q.bindText(QStringLiteral("fws"), line.waiter);
    q.bindText(QStringLiteral("jzr"), CurrentOperatorName());
    q.bindText(QStringLiteral("jffs"), line.billingMode);
    q.exec();
    // Must be read straight after the insert, because the id belongs to the connection and a later
    // insert on it would replace it.
    return q.connection().lastInsertId();
}

// The statement itself is already set on the data module's query; only its two parameters change.
// With no matching row, found stays false and the other terms keep their initial values, so
// callers can tell a missing type from one with zero prices.
UnitTypeTerms ReadUnitTypeTerms(const QString& name, const QString& nature) {
    Query& q = vexmorDMForm->ADOQ_fjlxxx;
    q.close();
    q.bindText(QStringLiteral("xmmc"), name);
    q.bindText(QStringLiteral("xmxz"), nature);
    q.open();
    UnitTypeTerms terms;
    if (!q.eof()) {
        terms.found = true;
        terms.billingMode = q.field(QStringLiteral("计费方式")).asString();
        terms.minimumCharge = q.field(QStringLiteral("最低消费")).asDouble();
        terms.allDayPrice = q.field(QStringLiteral("全天房价")).asDouble();
        terms.overcapacityFee = q.field(QStringLiteral("超员费")).asDouble();
        terms.capacity = q.field(QStringLiteral("容纳人数")).asInt();
        terms.freeTicket = q.field(QStringLiteral("免门票")).asBool();
    }
    q.close();
    return terms;
}

// Without a goods row for the ticket code the price is 0, and BookTicketLine then books nothing.
double TicketPrice() {
    Query& q =
        ChangeQuery(QStringLiteral("select [预设单价] from [商品信息] where [项目编码]=:xmbm"));
    q.bindText(QStringLiteral("xmbm"), kTicketCode);
    q.open();
    const double price = q.eof() ? 0.0 : q.field(0).asDouble();
    q.close();
    return price;
}

double HourlyUnitPrice(const QString& billingMode) {
    Query& q = ChangeQuery(
        QStringLiteral("select [单位价格(元)] from [钟点计费] where [包厢计费类型]=:jffs"));
    q.bindText(QStringLiteral("jffs"), billingMode);
    q.open();
    const double price = q.eof() ? 0.0 : q.field(0).asDouble();
    q.close();
    return price;
}

namespace {

// An opening line at a fixed price: quantity 1, amount = price, no billing
// mode, rate 1, waiter "*".
ConsumptionLine OpeningLine(const QString& bill, const QString& wristband, const QString& code,
                            const QString& item, double price) {
    // Quantity, rate, waiter and billing mode are not set here: they come from the initial values
    // of ConsumptionLine, so changing those changes the opening lines too.
    ConsumptionLine line;
    line.bill = bill;
    line.wristband = wristband;
    line.code = code;
    line.item = item;
    line.price = price;
    line.amount = price;
    return line;
}

void BookFixedLine(const QString& bill, const QString& wristband, const QString& code,
                   const QString& item, double price) {
    InsertConsumptionLine(OpeningLine(bill, wristband, code, item, price));
}

// A time-billed line: quantity 0 and amount 0 until time billing prices it.
void BookTimeBilledLine(const QString& bill, const QString& wristband, const QString& code,
                        const QString& item, double price, const QString& billingMode) {
    // OpeningLine sets the amount to the price, so quantity and amount must be reset afterwards;
    // otherwise the full price would count before any time has been billed.
    ConsumptionLine line = OpeningLine(bill, wristband, code, item, price);
    line.quantity = 0;
    line.amount = 0;
    line.billingMode = billingMode;
    InsertConsumptionLine(line);
}

}  // namespace

void BookTicketLine(const QString& bill, const QString& wristband, double ticketPrice) {
    // Compared in whole cents, so a price of 0.004 counts as zero and leaves no line on the bill.
    if (MoneyEquals(ticketPrice, 0)) return;
    BookFixedLine(bill, wristband, kTicketCode, kTicketItem, ticketPrice);
}

void BookMinimumChargeLine(const QString& bill, const QString& wristband, double amount) {
    if (MoneyEquals(amount, 0)) return;
    BookFixedLine(bill, wristband, kMinimumChargeCode, kMinimumChargeItem, amount);
}

// A type without a billing mode gets no line. A mode with no row in the hourly table still gets
// one, at price 0.
void BookTimeFeeLine(const QString& bill, const QString& wristband, const UnitTypeTerms& type) {
    if (type.billingMode.isEmpty()) return;
    // The price lookup runs before the insert and closes the change query, which the insert then
    // uses with its own statement.
    BookTimeBilledLine(bill, wristband, kTimeFeeCode, kTimeFeeItem,
                       HourlyUnitPrice(type.billingMode), type.billingMode);
}

// The flag holds back only the minimum charge; the ticket and the time fee depend on their own
// values. With a ticket of 38, a minimum charge of 100 and a billing mode, three lines are booked
// with amounts 38, 100 and 0.
void BookWristbandOpeningLines(const QString& bill, const QString& wristband, double ticketPrice,
                               const UnitTypeTerms& type, bool withMinimumCharge) {
    BookTicketLine(bill, wristband, ticketPrice);
    if (withMinimumCharge) BookMinimumChargeLine(bill, wristband, type.minimumCharge);
    BookTimeFeeLine(bill, wristband, type);
}

// The two fixed modes are recognised by their exact text; any other text is looked up as an hourly
// mode, and one that is not in the table gives 0.
double RoomLinePrice(const QString& billingMode, const UnitTypeTerms& roomType) {
    if (billingMode.isEmpty() || billingMode == QStringLiteral("不计费")) return 0;
    if (billingMode == QStringLiteral("按全天计费")) return roomType.allDayPrice;
    return HourlyUnitPrice(billingMode);
}

// The room number serves as the line's code as well, so room 301 is booked under code "301" as
// "301包间". A line at the all-day price also starts with quantity and amount 0.
void BookRoomLine(const QString& bill, const QString& wristband, const QString& roomNumber,
                  const QString& billingMode, double price) {
    BookTimeBilledLine(bill, wristband, roomNumber, roomNumber + QStringLiteral("包间"), price,
                       billingMode);
}

// The position counts from 1 among the guests being added. With capacity 4 and 3 guests before,
// position 1 makes 4 and fits, while position 2 makes 5 and is above.
bool BringsRoomAboveCapacity(qint64 capacity, qint64 guestsBefore, int position) {
    return guestsBefore + position > capacity;
}

void BookOvercapacityLine(const QString& bill, const QString& wristband, double fee) {
    if (MoneyEquals(fee, 0)) return;
    BookFixedLine(bill, wristband, kOvercapacityCode, kOvercapacityItem, fee);
}

// Acts on the ticket lines of the whole bill, whatever their wristband, and keeps their unit
// price. Totals already computed still contain the ticket until RecalcWristbandTotal runs for each
// wristband concerned.
void ApplyFreeTicket(const QString& bill) {
    // The code is bound: written "001" in double quotes it would name a column.
    Query& q =
        ChangeQuery(QStringLiteral("update [顾客消费] set [打折比例]=0,[消费金额]=0 where "
                                   "[项目编码]=:xmbm and [帐单号]=:zdh"));
    q.bindText(QStringLiteral("xmbm"), kTicketCode);
    q.bindText(QStringLiteral("zdh"), bill);
    q.exec();
}

// Sums afresh from the lines instead of adding a difference, so repeating it does no harm. Bill
// and wristband must both match, since one bill can hold several wristbands. A sum over no lines
// is null, which coalesce turns into 0.
void RecalcWristbandTotal(const QString& bill, const QString& wristband) {
    Query& q = ChangeQuery(QStringLiteral(
        "update [顾客开单] set [消费金额]=coalesce((select sum([消费金额]) from [顾客消费] "
        "where [帐单号]=:zdh and [手牌号]=:sph),0) where [帐单号]=:zdh and [手牌号]=:sph"));
    q.bindText(QStringLiteral("zdh"), bill);
    q.bindText(QStringLiteral("sph"), wristband);
    q.exec();
}
