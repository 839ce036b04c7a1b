#pragma once
#include <QString>
#include <functional>

class Query;

// The writes of a member's whole record, each in one transaction: a failure
// leaves every table as it was, and `afterCommit` (the list reloads) runs only
// once the change is committed.

// Deletes the member's redemptions, recharges, count-card recharges, count-card
// items and transfers, then the member row. Its settled bills in [结帐单] stay,
// so past takings, handovers and revenue never change, and their lines keep
// their bill.
void DeleteMember(const QString& memberNumber, const std::function<void()>& afterCommit = {});

// Card replacement: every record table's rows of the old number, then the
// member row that `memberList` stands on, get the new number. The list keeps
// showing the member in its place; after a failure its row is put back.
// `afterCommit` runs once the change is committed.
void RenumberMember(const QString& oldNumber, const QString& newNumber, Query& memberList,
                    const std::function<void()>& afterCommit = {});

// The tables that record a member by [会员编号] besides [会员信息], in the order
// a replacement renumbers them.
const QStringList& MemberRecordTables();

// Whether a member with this number exists; numbers compare without regard to
// case, as the unique index does.
bool MemberNumberExists(const QString& memberNumber);
