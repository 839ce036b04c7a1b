/*
 * Deletes or renumbers a member across the tables that carry the member number, working from one
 * table list for both. Each write runs under a TransactionGuard on the main connection, changes
 * the member row last and hands the caller's callback to the guard just before the commit.
 * MemberNumberExists is a separate lookup that takes no part in either.
 */
#include "members/member_records.h"

#include <QStringList>

#include "db/change_query.h"
#include "db/data_module.h"

const QStringList& MemberRecordTables() {
    static const QStringList tables{QStringLiteral("兑换商品记录"), QStringLiteral("会员充值"),
                                    QStringLiteral("会员计次充值"), QStringLiteral("会员计次信息"),
                                    QStringLiteral("会员转帐"),     QStringLiteral("结帐单")};
    return tables;
}

void DeleteMember(const QString& memberNumber, const std::function<void()>& afterCommit) {
    TransactionGuard guard(vexmorDMForm->mainADOC);
    // Every record table but the settled bills.
    for (const QString& table : MemberRecordTables()) {
        // Renumbering rewrites this table too, so the shared list names it and only the deletion
        // skips it.
        if (table == QStringLiteral("结帐单")) continue;
        Query& remove = ChangeQuery(QStringLiteral("delete from [") + table +
                                    QStringLiteral("] where [会员编号]=:hybh"));
        remove.bindText(QStringLiteral("hybh"), memberNumber);
        remove.exec();
    }
    Query& member = ChangeQuery(QStringLiteral("delete from [会员信息] where [会员编号]=:hybh"));
    member.bindText(QStringLiteral("hybh"), memberNumber);
    member.exec();
    if (afterCommit) guard.afterCommit(afterCommit);
    guard.commit();
}

bool MemberNumberExists(const QString& memberNumber) {
    // This query belongs to the data module and may still be open on an earlier number, so it is
    // closed before the new one is bound.
    Query& member = vexmorDMForm->ADOQ_hybhxx;
    member.close();
    member.bindText(QStringLiteral("hybh"), memberNumber);
    return OpenFindsRow(member);
}

void RenumberMember(const QString& oldNumber, const QString& newNumber, Query& memberList,
                    const std::function<void()>& afterCommit) {
    // The guard is declared inside the try, so it is already destroyed when the handler runs: the
    // transaction ends first, then the list's pending edit is dropped.
    try {
        TransactionGuard guard(vexmorDMForm->mainADOC);
        for (const QString& table : MemberRecordTables()) {
            Query& renumber =
                ChangeQuery(QStringLiteral("update [") + table +
                            QStringLiteral("] set [会员编号]=:xhybh where [会员编号]=:hybh"));
            renumber.bindText(QStringLiteral("xhybh"), newNumber);
            renumber.bindText(QStringLiteral("hybh"), oldNumber);
            renumber.exec();
        }
        memberList.edit();
        memberList.setField(QStringLiteral("会员编号"), newNumber);
        memberList.post();
        if (afterCommit) guard.afterCommit(afterCommit);
        guard.commit();
    } catch (...) {
        if (memberList.isEditing()) memberList.cancel();
        throw;
    }
}
