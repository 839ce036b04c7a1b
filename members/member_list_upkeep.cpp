#include "members/member_list_upkeep.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/database_error.h"
#include "platform/data/query.h"
#include "platform/data/sqlite.h"

namespace {

// More rows written than this: reading the list in full is quicker than
// finding the place of each.
constexpr int kMostRowsReadAgain = 50;

// The member rows written on one connection since the list was last read. It
// lives as long as the SQL function that fills it, which SQLite drops with
// the connection's handle.
struct MemberWrites {
    QSet<qint64> rowids;
    qint64 dataVersion = -1;  // PRAGMA data_version when the list was read
};

std::unordered_map<sqlite3*, MemberWrites*>& Watches() {
    static std::unordered_map<sqlite3*, MemberWrites*> watches;
    return watches;
}

const char* const kNoteFunction = "club_member_row_written";

void NoteWrite(sqlite3_context* context, int, sqlite3_value** values) {
    auto* writes = static_cast<MemberWrites*>(sqlite3_user_data(context));
    if (sqlite3_value_type(values[0]) != SQLITE_NULL) {
        writes->rowids.insert(sqlite3_value_int64(values[0]));
    }
}

void DropWatch(void* data) {
    auto* writes = static_cast<MemberWrites*>(data);
    auto& watches = Watches();
    for (auto it = watches.begin(); it != watches.end(); ++it) {
        if (it->second == writes) {
            watches.erase(it);
            break;
        }
    }
    delete writes;
}

// Temporary triggers live with the connection, outside the file: every
// insert, update and delete of a member row calls the note function (and a
// delete trigger keeps SQLite from emptying the table without one).
const QStringList& WatchTriggers() {
    static const QStringList triggers{
        QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS club_member_list_inserted AFTER INSERT "
                       "ON main.[会员信息] BEGIN SELECT club_member_row_written(new.rowid); END"),
        QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS club_member_list_updated AFTER UPDATE "
                       "ON main.[会员信息] BEGIN SELECT club_member_row_written(old.rowid), "
                       "club_member_row_written(new.rowid); END"),
        QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS club_member_list_deleted AFTER DELETE "
                       "ON main.[会员信息] BEGIN SELECT club_member_row_written(old.rowid); END")};
    return triggers;
}

qint64 ReadNumber(Connection& connection, const QString& sql) {
    Query q(connection, sql);
    q.open();
    return q.field(0).asInt();
}

bool TriggersInPlace(Connection& connection) {
    return ReadNumber(connection, QStringLiteral("SELECT count(*) FROM sqlite_temp_master WHERE "
                                                 "type='trigger' AND name LIKE "
                                                 "'club_member_list_%'")) == WatchTriggers().size();
}

qint64 DataVersion(Connection& connection) {
    return ReadNumber(connection, QStringLiteral("PRAGMA data_version"));
}

MemberWrites* WatchOf(Connection& connection) {
    const auto found = Watches().find(connection.handle());
    return found == Watches().end() ? nullptr : found->second;
}

MemberWrites& Watch(Connection& connection) {
    MemberWrites* writes = WatchOf(connection);
    if (!writes) {
        sqlite3* db = connection.handle();
        writes = new MemberWrites;
        // SQLite calls DropWatch when the function goes, also when this fails.
        const int rc = sqlite3_create_function_v2(db, kNoteFunction, 1, SQLITE_UTF8, writes,
                                                  &NoteWrite, nullptr, nullptr, &DropWatch);
        if (rc != SQLITE_OK) {
            throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)),
                                QString::fromLatin1(kNoteFunction), rc);
        }
        Watches()[db] = writes;
    }
    for (const QString& trigger : WatchTriggers()) Query(connection, trigger).exec();
    return *writes;
}

// Rows read inside a transaction may be rolled back, and so may a write
// noted there: what was noted is forgotten only outside one.
void ForgetWrites(Connection& connection, MemberWrites& writes) {
    if (connection.transactionDepth() == 0) writes.rowids.clear();
}

void ReadInFull(Query& list) {
    Connection& connection = list.connection();
    MemberWrites& writes = Watch(connection);
    ForgetWrites(connection, writes);
    writes.dataVersion = DataVersion(connection);
    list.open();
}

// Where each written row stands now among all members by number (-1: gone);
// false when the order cannot be told from the numbers (a member without one).
bool PlacesOf(Connection& connection, const QSet<qint64>& rowids,
              std::vector<Query::RowPlace>* places) {
    const qint64 members =
        ReadNumber(connection, QStringLiteral("select count(*) from [会员信息]"));
    Query number(connection, QStringLiteral("select [会员编号] from [会员信息] where rowid=:id"));
    // The numbers are unique without regard to case, as the list orders them:
    // a member's place is the count of the members before it.
    Query fromHere(connection,
                   QStringLiteral("select count(*) from [会员信息] where [会员编号]>=:hybh"));
    for (const qint64 rowid : rowids) {
        number.bindInt(QStringLiteral("id"), rowid);
        number.open();
        if (number.eof()) {
            places->push_back({rowid, -1});
            continue;
        }
        if (number.field(0).isNull()) return false;
        fromHere.bind(QStringLiteral("hybh"), number.field(0).value());
        fromHere.open();
        places->push_back({rowid, int(members - fromHere.field(0).asInt())});
    }
    return true;
}

void BringUpToDate(Query& list) {
    Connection& connection = list.connection();
    MemberWrites* writes = WatchOf(connection);
    if (!writes || !TriggersInPlace(connection) || !list.reopenKeptRows() ||
        DataVersion(connection) != writes->dataVersion ||
        writes->rowids.size() > kMostRowsReadAgain) {
        ReadInFull(list);
        return;
    }
    if (writes->rowids.isEmpty()) return;
    std::vector<Query::RowPlace> places;
    if (!PlacesOf(connection, writes->rowids, &places)) {
        ReadInFull(list);
        return;
    }
    list.rereadRows(std::move(places));
    ForgetWrites(connection, *writes);
}

}  // namespace

void OpenMemberList(Query& list) {
    BringUpToDate(list);
    if (list.recordCount() > 0) list.first();
}

void RefreshMemberList(Query& list) {
    const int at = list.isOpen() ? list.recNo() : 0;
    BringUpToDate(list);
    if (at > 0 && list.recordCount() > 0) list.moveTo(std::min(at, list.recordCount()));
}

void CloseMemberList(Query& list) { list.closeKeepingRows(); }
