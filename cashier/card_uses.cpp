/*
 * Counts the uses a card pays for a settlement and takes them off the member's rows. The
 * quantities come from [临时计次结帐单], as the ticked lines or as the largest per-item total, and
 * DebitCardUses picks between them by card mode. It lowers the member's item rows one after
 * another, adds up what it took and passes the reduced balance on at the end. It starts and
 * commits no transaction itself, so the caller must hold one for the debits to stand or fall
 * together.
 */
#include "cashier/card_uses.h"

#include <cmath>

#include "cashier/settlement_routines.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/query.h"

namespace {

// The statements on one item row of the member, found by [项目编号] (the
// item code) or by [充值项目] (the item's name on the card).
struct ItemRowStatements {
    QString read;
    QString write;
};
// Both pairs use the same parameter names, so the callers bind hybh and xmbh alike whether the
// item is a code or a name.
ItemRowStatements ItemRowBy(bool byCode) {
    if (byCode) {
        return {QStringLiteral("select [当前可用次数] from [会员计次信息] where [会员编号]=:hybh "
                               "and [项目编号]=:xmbh order by rowid"),
                QStringLiteral("update [会员计次信息] set [当前可用次数]=:sycs where "
                               "[会员编号]=:hybh and [项目编号]=:xmbh")};
    }
    return {QStringLiteral("select [当前可用次数] from [会员计次信息] where [会员编号]=:hybh "
                           "and [充值项目]=:xmbh order by rowid"),
            QStringLiteral("update [会员计次信息] set [当前可用次数]=:sycs where "
                           "[会员编号]=:hybh and [充值项目]=:xmbh")};
}

double UsesLeft(const QString& memberNumber, bool byCode, const QString& item) {
    Query& read = ChangeQuery(ItemRowBy(byCode).read);
    read.bindText(QStringLiteral("hybh"), memberNumber);
    read.bindText(QStringLiteral("xmbh"), item);
    read.open();
    const double left = read.eof() ? 0.0 : read.field(0).asDouble();
    read.close();
    return left;
}

// The item row's remaining uses become old - uses; a missing row changes
// nothing.
void LowerItemUses(const QString& memberNumber, bool byCode, const QString& item, double uses) {
    // The read is finished and closed before ChangeQuery is asked for the update.
    const double left = UsesLeft(memberNumber, byCode, item);
    Query& write = ChangeQuery(ItemRowBy(byCode).write);
    // The new count is written as a total, not as a difference: 10 left and 3 used stores 7, and 2
    // left and 3 used stores -1.
    write.bindDouble(QStringLiteral("sycs"), left - uses);
    write.bindText(QStringLiteral("hybh"), memberNumber);
    write.bindText(QStringLiteral("xmbh"), item);
    write.exec();
}

}  // namespace

double ItemUsesLeft(const QString& memberNumber, const QString& itemCode) {
    return UsesLeft(memberNumber, true, itemCode);
}

qint64 TickedCardQuantity() {
    Query& q =
        ChangeQuery(QStringLiteral("select sum([消费数量]) from [临时计次结帐单] where [选中]<>0"));
    q.open();
    const double sum = q.eof() ? 0.0 : q.field(0).asDouble();
    q.close();
    return static_cast<qint64>(std::trunc(sum));
}

double LargestItemQuantity() {
    Query& q = ChangeQuery(QStringLiteral(
        "select [项目编码],sum([消费数量]) from [临时计次结帐单] group by [项目编码] having "
        "sum([消费数量])>=0 order by sum([消费数量]) desc"));
    q.open();
    // The groups come largest first, so the first row is the answer: lines of 2 and 1 for one item
    // and 2 for another give 3. Field 1 is the sum, field 0 the item code.
    const double largest = q.eof() ? 0.0 : q.field(1).asDouble();
    q.close();
    return largest;
}

void DebitCardUses(const QString& memberNumber, CardUse cardMode, double balance) {
    double used = 0;
    if (cardMode == CardUse::BathFee) {
        // Only this mode cuts the sum to a whole number; the other two debit the quantities as
        // they are.
        used = static_cast<double>(TickedCardQuantity());
    } else if (cardMode == CardUse::CountByActualUse) {
        // The loop has a query of its own because LowerItemUses goes through ChangeQuery while
        // these lines are still being read.
        Query ticked(vexmorDMForm->mainADOC,
                     QStringLiteral("select [项目编码],[消费数量] from [临时计次结帐单] where "
                                    "[选中]<>0 order by rowid"));
        ticked.open();
        for (; !ticked.eof(); ticked.next()) {
            const double quantity = ticked.field(1).asDouble();
            LowerItemUses(memberNumber, true, ticked.field(0).asString(), quantity);
            used += quantity;
        }
    } else if (cardMode == CardUse::CountOnEveryItem) {
        const double largest = LargestItemQuantity();
        Query& items = vexmorDMForm->ADOQ_hyjcxxhybh;
        // Closed before binding, so that the open below runs with this member's number.
        items.close();
        items.bindText(QStringLiteral("hybh"), memberNumber);
        items.open();
        for (; !items.eof(); items.next()) {
            LowerItemUses(memberNumber, false, items.field(QStringLiteral("消费项目")).asString(),
                          largest);
            // With a largest total of 3 and four item rows, each row loses 3 and the balance loses
            // 12.
            used += largest;
        }
        items.close();
    } else {
        // Leaves before the balance is written, so a settlement without a card part does not touch
        // the member.
        return;
    }
    // The balance is worked out from the caller's figure, not read again, so `balance` must be
    // current when the debit runs.
    SetStoredValueBalance(memberNumber, balance - used);
}

double StoredBalance(const QString& memberNumber) {
    Query& q = ChangeQuery(QStringLiteral(
        "select [储值卡余额] from [会员信息] where [会员编号]=:hybh order by rowid"));
    q.bindText(QStringLiteral("hybh"), memberNumber);
    q.open();
    const double balance = q.eof() ? 0.0 : q.field(0).asDouble();
    q.close();
    return balance;
}
