/*
 * Carries out the database steps of booking and settling a bill on a RawDatabase: numbers, bill
 * and line inserts, stock, technicians, rooms and member totals. Statements come from
 * raw.statement(), so repeated calls reuse them. Running figures are computed here and not in SQL:
 * a select reads the old value and is reset, then an update writes the new one. No function opens
 * a transaction, so a caller that needs a read and its write, or several steps, to hold together
 * must open one around them.
 */
#include "bench/raw_steps.h"

#include <QDateTime>
#include <cmath>

#include "bench/raw_database.h"
#include "platform/data/sqlite.h"

namespace {

constexpr int kCounterPosition = 10;  // "ZD" + "yyyyMMdd", then four digits
constexpr int kCounterLength = 4;

// Binds SQL NULL for a null variant, where an empty QString would be stored as empty text. Other
// values go in as toString() gives them, without the formatting of RawStored().
void BindStored(RawStatement& statement, const char* name, const QVariant& value) {
    if (value.isNull()) {
        statement.bindNull(name);
    } else {
        statement.bind(name, value.toString());
    }
}

}  // namespace

// Fixed width from year to second makes text order equal time order, so SQL can compare these
// texts by range. Milliseconds are dropped, and an invalid time gives an empty string.
QString RawStored(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString RawNow() { return RawStored(QDateTime::currentDateTime()); }

// The day's key in [开单日期]. It is matched by equality, so the insert and the select must both use
// this text.
QString RawToday() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(" 00:00:00");
}

// Works out the next number without recording it, so a second call gives the same one until a row
// is inserted. Zero padding lets max() on text find the highest counter.
QString RawNextDailyNumber(RawDatabase& raw, const QString& prefix, const QString& table) {
    RawStatement& last = raw.statement(
        QStringLiteral("select max([单据号]) from [%1] where [开单日期]=:kdrq").arg(table));
    last.bind(":kdrq", RawToday());
    const QString greatest = last.next() ? last.text(0) : QString();
    last.reset();
    // For "ZD202507010042" this reads "0042", and the new number ends in 0043. On a day without
    // rows max() is NULL, the text is empty, toInt() gives 0 and the number ends in 0001. The
    // fixed position requires a prefix of two characters.
    const int counter = greatest.mid(kCounterPosition, kCounterLength).toInt();
    return prefix + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("%1").arg(counter + 1, kCounterLength, 10, QLatin1Char('0'));
}

// The inserted row holds just the date and the number; it is what makes the next call count on.
QString RawTakeDailyNumber(RawDatabase& raw, const QString& prefix, const QString& table) {
    const QString number = RawNextDailyNumber(raw, prefix, table);
    RawStatement& record = raw.statement(
        QStringLiteral("insert into [%1] ([开单日期],[单据号]) values(:kdrq,:djh)").arg(table));
    record.bind(":kdrq", RawToday());
    record.bind(":djh", number);
    record.run();
    return number;
}

void RawInsertSettledBill(RawDatabase& raw, const SettledBillRow& bill) {
    RawStatement& insert = raw.statement(QStringLiteral(
        "insert into [结帐单] ([帐单号],[手牌号],[押金],[消费金额],[优惠金额],[实收金额],"
        "[签单/抹零],[签单人],[收款方式],[现金],[储值卡],[代金券],[银行卡],[计次卡],[收款时间],"
        "[进店时间],[收款人],[结帐状态],[当前状态],[银行卡号],[会员编号],[会员姓名],[结帐备注],"
        "[微信],[支付宝]) values(:zdh,:sph,:yj,:xfje,:yhje,:ssje,:qdml,:qdr,:skfs,:xj,:czk,:djq,"
        ":yhk,:jck,:sksj,:jdsj,:skr,:jzzt,:dqzt,:yhkh,:hybh,:hyxm,:jzbz,:wx,:zfb)"));
    // A parameter missed here would be stored as NULL without an error, so a new column needs its
    // name, its value and its bind together.
    insert.bind(":zdh", bill.number);
    insert.bind(":sph", bill.wristband);
    insert.bind(":yj", bill.deposit);
    insert.bind(":xfje", bill.consumed);
    insert.bind(":yhje", bill.discount);
    insert.bind(":ssje", bill.received);
    insert.bind(":qdml", bill.signingReduction);
    insert.bind(":qdr", bill.signer);
    insert.bind(":skfs", bill.method);
    insert.bind(":xj", bill.cash);
    insert.bind(":czk", bill.storedValue);
    insert.bind(":djq", bill.voucher);
    insert.bind(":yhk", bill.bankCard);
    insert.bind(":jck", bill.countCard);
    insert.bind(":sksj", RawStored(bill.paidAt));
    // An unknown arrival is stored as NULL, since RawStored() would turn an invalid time into
    // empty text.
    if (bill.arrivedAt.isValid()) {
        insert.bind(":jdsj", RawStored(bill.arrivedAt));
    } else {
        insert.bindNull(":jdsj");
    }
    insert.bind(":skr", QStringLiteral("超级用户"));
    insert.bind(":jzzt", bill.state);
    insert.bind(":dqzt", QStringLiteral("已离店"));
    insert.bind(":yhkh", bill.bankCardNumber);
    insert.bind(":hybh", bill.memberNumber);
    insert.bind(":hyxm", bill.memberName);
    insert.bind(":jzbz", bill.remark);
    insert.bind(":wx", bill.wechat);
    insert.bind(":zfb", bill.alipay);
    insert.run();
}

void RawInsertSettledLine(RawDatabase& raw, const SettledLine& line) {
    RawStatement& insert = raw.statement(QStringLiteral(
        "insert into [结帐清单] ([帐单号],[手牌号],[项目编码],[消费项目],[项目单价],[打折比例],"
        "[消费数量],[应收金额],[入帐时间],[消费结束时间],[记帐人],[服务生]) "
        "values(:zdh,:sph,:xmbm,:xfxm,:xmdj,:dzbl,:xfsl,:ysje,:rzsj,:jssj,:jzr,:fws)"));
    insert.bind(":zdh", line.billNumber);
    insert.bind(":sph", line.wristband);
    insert.bind(":xmbm", line.code);
    insert.bind(":xfxm", line.item);
    insert.bind(":xmdj", line.price);
    insert.bind(":dzbl", line.rate);
    insert.bind(":xfsl", line.quantity);
    insert.bind(":ysje", line.amount);
    BindStored(insert, ":rzsj", line.bookedAt);
    // The end time is the clock at the insert, while the booking time comes from the line.
    insert.bind(":jssj", RawNow());
    insert.bind(":jzr", line.bookedBy);
    insert.bind(":fws", line.waiter);
    insert.run();
}

qint64 RawInsertConsumptionLine(RawDatabase& raw, const ConsumptionLine& line) {
    RawStatement& insert = raw.statement(QStringLiteral(
        "insert into [顾客消费] ([帐单号],[手牌号],[项目编码],[消费项目],[项目单价],[打折比例],"
        "[消费数量],[消费金额],[消费时间],[服务生],[记帐人],[计费方式]) "
        "values(:zdh,:sph,:xmbm,:xfxm,:xmdj,:dzbl,:xfsl,:xfje,:xfsj,:fws,:jzr,:jffs)"));
    insert.bind(":zdh", line.bill);
    insert.bind(":sph", line.wristband);
    insert.bind(":xmbm", line.code);
    insert.bind(":xfxm", line.item);
    insert.bind(":xmdj", line.price);
    insert.bind(":dzbl", line.rate);
    insert.bind(":xfsl", line.quantity);
    insert.bind(":xfje", line.amount);
    insert.bind(":xfsj", RawNow());
    insert.bind(":fws", line.waiter);
    insert.bind(":jzr", QStringLiteral("超级用户"));
    insert.bind(":jffs", line.billingMode);
    insert.run();
    // The rowid is the connection's latest, so it must be read before another insert runs on it.
    return sqlite3_last_insert_rowid(raw.handle());
}

// Adds to the total sold, lowers the stock of goods marked as stocked, then lowers the main
// warehouse's row, for unmarked goods too when `everyLine` is set. Selling 3 with 10 sold and 5 on
// hand leaves 13 and 2. Nothing stops at zero: a warehouse without a row gets one holding -3.
void RawCountGoodsSold(RawDatabase& raw, const QString& code, double quantity, bool everyLine) {
    RawStatement& read =
        raw.statement(QStringLiteral("select [进货标记],[当前库存],[销售总数] from [商品信息] "
                                     "where [项目编码]=:xmbm order by rowid"));
    read.bind(":xmbm", code);
    const bool found = read.next();
    const bool stocked = found && read.integer(0) != 0;
    const double sold = found ? read.real(2) : 0.0;
    // The figures are already copied out, and the reset ends the select before the updates begin.
    read.reset();
    RawStatement& write = raw.statement(
        QStringLiteral("update [商品信息] set [销售总数]=:xszs where [项目编码]=:xmbm"));
    write.bind(":xszs", sold + quantity);
    write.bind(":xmbm", code);
    write.run();
    if (stocked) {
        RawStatement& onHand = raw.statement(QStringLiteral(
            "select [当前库存] from [商品信息] where [项目编码]=:xmbm order by rowid"));
        onHand.bind(":xmbm", code);
        const double before = onHand.next() ? onHand.real(0) : 0.0;
        onHand.reset();
        RawStatement& lower = raw.statement(
            QStringLiteral("update [商品信息] set [当前库存]=:dqkc where [项目编码]=:xmbm"));
        lower.bind(":dqkc", before - quantity);
        lower.bind(":xmbm", code);
        lower.run();
    }
    if (!stocked && !everyLine) return;
    RawStatement& stock =
        raw.statement(QStringLiteral("select [数量] from [商品库存] where [项目编码]=:xmbm and "
                                     "[仓库名称]=:ckmc order by rowid"));
    stock.bind(":xmbm", code);
    stock.bind(":ckmc", QStringLiteral("主仓库"));
    const bool exists = stock.next();
    const double held = exists ? stock.real(0) : 0.0;
    stock.reset();
    // Chosen by the row's existence and not by its quantity, since a row holding 0 must be
    // updated. Both texts use the same parameter names, so the binds below fit either.
    RawStatement& write2 = raw.statement(
        exists ? QStringLiteral("update [商品库存] set [数量]=:sl where [项目编码]=:xmbm and "
                                "[仓库名称]=:ckmc")
               : QStringLiteral("insert into [商品库存] ([项目编码],[仓库名称],[数量]) "
                                "values(:xmbm,:ckmc,:sl)"));
    write2.bind(":xmbm", code);
    write2.bind(":ckmc", QStringLiteral("主仓库"));
    write2.bind(":sl", held - quantity);
    write2.run();
}

void RawReleaseTechnician(RawDatabase& raw, qint64 lineId) {
    RawStatement& read = raw.statement(
        QStringLiteral("select [技师编号] from [员工提成] where [标记编号]=:bj order by rowid"));
    read.bindInteger(":bj", lineId);
    const QString technician = read.next() ? read.text(0) : QString();
    read.reset();
    // Reached with no commission row for the line or with an empty technician number; there is
    // nobody to free.
    if (technician.isEmpty()) return;
    RawStatement& write = raw.statement(
        QStringLiteral("update [技师] set [当前状态]=:dqzt,[当前服务对象]=:fwdx where [编号]=:bh"));
    write.bind(":dqzt", QStringLiteral("闲"));
    write.bind(":fwdx", QString());
    write.bind(":bh", technician);
    write.run();
}

// A unit with a pending reservation goes back to reserved, otherwise to available; the reservation
// itself is left as it is.
void RawReleaseUnit(RawDatabase& raw, const QString& unit, bool room) {
    RawStatement& reservation = raw.statement(
        QStringLiteral("select [编号] from [预订包间] where [房间编号]=:fjbh and [预订状态]=:zt"));
    reservation.bind(":fjbh", unit);
    reservation.bind(":zt", QStringLiteral("预订中"));
    const bool reserved = reservation.next();
    reservation.reset();
    RawStatement& write = raw.statement(
        room ? QStringLiteral("update [手牌房间] set [状态]=:zt,[来宾手牌]=:lb,[人数]=:rs where "
                              "[编号]=:bh")
             : QStringLiteral("update [手牌房间] set [状态]=:zt where [编号]=:bh"));
    write.bind(":zt", reserved ? QStringLiteral("预订") : QStringLiteral("可供"));
    // The shorter text lacks these parameters, and binding an absent name throws.
    if (room) {
        write.bind(":lb", QString());
        write.bindInteger(":rs", 0);
    }
    write.bind(":bh", unit);
    write.run();
}

void RawAccrueMemberTotals(RawDatabase& raw, const QString& member, double amount) {
    RawStatement& settings = raw.statement(
        QStringLiteral("select [启用积分],[消费积分] from [会员设置] order by rowid"));
    const bool settingsFound = settings.next();
    const bool pointsOn = settingsFound && settings.integer(0) != 0;
    const double perPoint = settingsFound ? settings.real(1) : 0.0;
    settings.reset();
    RawStatement& read =
        raw.statement(QStringLiteral("select [当前积分],[消费积分],[累计消费金额] from [会员信息] "
                                     "where [会员编号]=:hybh order by rowid"));
    read.bind(":hybh", member);
    const bool found = read.next();
    const qint64 points = found ? read.integer(0) : 0;
    const bool earns = found && read.integer(1) != 0;
    const double total = found ? read.real(2) : 0.0;
    read.reset();
    // Both the club-wide switch and the member's own flag must be on. [消费积分] is the amount per
    // point in the settings but a flag in the member's row.
    const bool addPoints = pointsOn && earns;
    RawStatement& write = raw.statement(
        addPoints ? QStringLiteral("update [会员信息] set [累计消费金额]=:ljxf,[当前积分]=:dqjf "
                                   "where [会员编号]=:hybh")
                  : QStringLiteral("update [会员信息] set [累计消费金额]=:ljxf where "
                                   "[会员编号]=:hybh"));
    write.bind(":ljxf", total + amount);
    if (addPoints) {
        // Part points are dropped: 95 at 10 per point earns 9. A rate of 0 or less earns none,
        // which also avoids dividing by zero.
        const qint64 earned = perPoint > 0 ? qint64(std::trunc(amount / perPoint)) : 0;
        write.bindInteger(":dqjf", points + earned);
    }
    write.bind(":hybh", member);
    write.run();
}

// Overwrites the balance, so the caller passes the new figure and not the change.
void RawSetStoredValueBalance(RawDatabase& raw, const QString& member, double balance) {
    RawStatement& write = raw.statement(
        QStringLiteral("update [会员信息] set [储值卡余额]=:czkye where [会员编号]=:hybh"));
    write.bind(":czkye", balance);
    write.bind(":hybh", member);
    write.run();
}
