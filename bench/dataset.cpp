/*
 * Generates encrypted SQLite files of invented club data and hands out copies of them.
 * CopyOfDataset asks Dataset for a cached file, whose path is derived from generator version,
 * schema, shape and sizes, and Generate runs only when that file does not exist. Generate fills a
 * ".part" file in one transaction, with base data, then settled bills, then today's open bills,
 * and renames it when complete. All three steps draw from one random sequence, so adding or moving
 * a draw changes everything generated after it. The numbering functions at the end are used by the
 * generator itself, so a caller can name a row from its index alone.
 */
#include "bench/dataset.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/new_database.h"
#include "platform/data/sqlite.h"

#ifndef CLUB_BENCH_DATA_DIR
// Used when the build defines no folder; being relative, it depends on the directory the program
// is started in.
#define CLUB_BENCH_DATA_DIR "bench-data"
#endif

namespace {

// Raised whenever what the generator writes changes, so a cached file of an
// older generator is never measured.
constexpr int kGeneratorVersion = 2;

// A small fixed-seed generator whose sequence is the same on every machine
// and library (std:: distributions are not).
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    // The state grows by an odd constant and wraps modulo 2^64, as unsigned arithmetic may, so it
    // passes through all 2^64 values before repeating. The shifts and multiplications then spread
    // neighbouring states over the whole range.
    std::uint64_t next() {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. For n of 0 or less it returns 0 without drawing, which leaves the sequence
    // where it was; callers that pass std::max(1, count) do draw, even for an empty table.
    int below(int n) { return n <= 0 ? 0 : int(next() % std::uint64_t(n)); }
    // True for p of the 100 possible draws: 0 is never true and 100 always. It draws whatever p
    // is, so changing a percentage does not shift later values.
    bool percent(int p) { return below(100) < p; }

  private:
    std::uint64_t state_;
};

// Must be called before any other SQLite call on db, since the message read is that of the latest
// failure. The null case covers a connection that was never made.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw std::runtime_error("data set generator: " + what + ": " +
                             (db ? sqlite3_errmsg(db) : "no connection"));
}

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied before the free, because the exception's text is built from it afterwards.
        const std::string message = error ? error : "";
        sqlite3_free(error);
        throw std::runtime_error(std::string("data set generator: ") + sql + ": " + message);
    }
}

// One prepared insert, its values bound by position and run once per row.
class Insert {
  public:
    // The connection is only borrowed. If preparing fails, the exception leaves the constructor
    // and the destructor does not run, but SQLite has then set the statement to null, so nothing
    // is left to finalize.
    Insert(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) Fail(db, sql);
    }
    // Must happen before the connection closes, because sqlite3_close refuses while statements
    // remain. The inserts are locals of the Generator methods and so are gone by then.
    ~Insert() { sqlite3_finalize(statement_); }
    // A copy would finalize the same statement a second time.
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    // Each call binds the next parameter, so the calls must follow the order of the question
    // marks. SQLITE_TRANSIENT makes SQLite take its own copy, needed because bytes is gone on
    // return. An empty QString is stored as empty text, not as NULL.
    Insert& text(const QString& value) {
        const QByteArray bytes = value.toUtf8();
        sqlite3_bind_text(statement_, ++position_, bytes.constData(), int(bytes.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Insert& number(double value) {
        sqlite3_bind_double(statement_, ++position_, value);
        return *this;
    }
    Insert& integer(qint64 value) {
        sqlite3_bind_int64(statement_, ++position_, value);
        return *this;
    }
    void run() {
        if (sqlite3_step(statement_) != SQLITE_DONE) Fail(db_, sqlite3_sql(statement_));
        // The reset keeps the old bindings and the position goes back to the first parameter.
        // Every row therefore has to bind all its values: one left out at the end would silently
        // repeat the previous row's.
        sqlite3_reset(statement_);
        position_ = 0;
    }

  private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    int position_ = 0;
};

// Fixed-width parts from year to second, with a 24-hour clock, so comparing two stamps as text
// also orders them by time.
QString Stamp(const QDateTime& at) { return at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }
// Turns a zero-based index into a one-based number: prefix G, index 0 and width 4 give G0001. The
// width is a minimum: index 9999 gives G10000, which as text sorts before G2000.
QString Numbered(const char* prefix, int i, int width) {
    return QString::fromUtf8(prefix) + QStringLiteral("%1").arg(i + 1, width, 10, QLatin1Char('0'));
}
QString WristbandTypeName(int i) { return Numbered("手牌类型", i, 2); }
QString RoomTypeName(int i) { return Numbered("包厢类型", i, 2); }
QString HourlyBillingName(int i) { return Numbered("包厢计费", i, 2); }
QString GoodsName(int i) { return Numbered("商品", i, 4); }
QString TechnicianName(int i) { return Numbered("技师", i, 3); }
QString MemberName(int i) { return Numbered("会员", i, 6); }

const QString kOperator = QStringLiteral("超级用户");
const QString kStore = QStringLiteral("主仓库");

// Borrows the connection and the sizes, which both have to outlive it. The fixed seed makes equal
// sizes and shape repeat the same draws. The methods have to run in the order Generate calls them,
// because they share the random sequence.
struct Generator {
    sqlite3* db;
    const DatasetSpec& sizes;
    HistoryShape shape;
    Random random{20260101};

    void baseData() {
        Insert hourly(db,
                      "insert into [钟点计费] ([包厢计费类型],[计费单位(分钟)],[单位价格(元)],"
                      "[计费时间片(分钟)],[进店后多久开始计费(分钟)]) values(?,60,?,1,0)");
        // Ten hourly tariffs priced 20, 30 and so on up to 110; the types below refer to them by
        // name, going round with the remainder.
        const int billingTypes = 10;
        for (int i = 0; i < billingTypes; ++i)
            hourly.text(HourlyBillingName(i)).number(20 + 10 * i).run();

        Insert type(db,
                    "insert into [房间类型] ([项目名称],[项目类型],[项目性质],[计费方式],"
                    "[容纳人数]) values(?,?,?,?,?)");
        for (int i = 0; i < sizes.wristbandTypes; ++i) {
            // Sexes alternate by index, and every third type, starting with the first, has an
            // hourly tariff: index 3 gets the fourth tariff, indexes 1 and 2 an empty text.
            type.text(WristbandTypeName(i))
                .text(QStringLiteral("手牌类"))
                .text(i % 2 ? QStringLiteral("女") : QStringLiteral("男"))
                .text(i % 3 ? QString() : HourlyBillingName(i % billingTypes))
                .integer(1)
                .run();
        }
        for (int i = 0; i < sizes.roomTypes; ++i) {
            type.text(RoomTypeName(i))
                .text(QStringLiteral("区域类"))
                .text(QStringLiteral("房间"))
                .text(HourlyBillingName(i % billingTypes))
                .integer(6)
                .run();
        }

        Insert unit(db,
                    "insert into [手牌房间] ([编号],[类型],[名称],[性质],[状态],[所在区域]) "
                    "values(?,?,?,?,?,?)");
        for (int i = 0; i < sizes.wristbands; ++i) {
            // std::max keeps the remainder from dividing by zero when there are no types. The sex
            // below follows from t, not i, so a wristband always agrees with its type.
            const int t = i % std::max(1, sizes.wristbandTypes);
            // The first openBills wristbands are marked as taken; today() opens its bills on these
            // same ones.
            unit.text(WristbandNumber(i))
                .text(QStringLiteral("手牌类"))
                .text(WristbandTypeName(t))
                .text(t % 2 ? QStringLiteral("女") : QStringLiteral("男"))
                .text(i < sizes.openBills ? QStringLiteral("占用") : QStringLiteral("可供"))
                .text(QStringLiteral("一楼"))
                .run();
        }
        for (int i = 0; i < sizes.rooms; ++i) {
            unit.text(RoomNumber(i))
                .text(QStringLiteral("区域类"))
                .text(RoomTypeName(i % std::max(1, sizes.roomTypes)))
                .text(QStringLiteral("房间"))
                .text(QStringLiteral("可供"))
                .text(QStringLiteral("二楼"))
                .run();
        }

        Insert goods(db,
                     "insert into [商品信息] ([项目编码],[项目类别],[项目名称],[单位],[单位成本],"
                     "[计费方式],[预设单价],[当前库存],[进货标记],[报警库存]) "
                     "values(?,?,?,'份',?,'',?,?,1,5)");
        Insert stock(db, "insert into [商品库存] ([项目编码],[仓库名称],[数量]) values(?,?,?)");
        for (int i = 0; i < sizes.goods; ++i) {
            // Prices run from 5 to 300 in steps of 5 and quantities from 100 to 999.
            const double price = 5 + random.below(60) * 5;
            const double quantity = 100 + random.below(900);
            // Indexes 2, 5, 8 and so on are services, the rest basic goods. The cost is a third of
            // the price.
            goods.text(GoodsCode(i))
                .text(i % 3 == 2 ? QStringLiteral("服务类") : QStringLiteral("基础类"))
                .text(GoodsName(i))
                .number(price / 3)
                .number(price)
                .number(quantity)
                .run();
            // All stock lies in one store, so its quantity equals the current stock written to the
            // goods row above.
            stock.text(GoodsCode(i)).text(kStore).number(quantity).run();
        }

        Insert technician(db,
                          "insert into [技师] ([编号],[姓名],[性别],[技师类型],[当前状态],"
                          "[服务班次],[起始时间],[终止时间]) values(?,?,?,'',?,'',?,?)");
        for (int i = 0; i < sizes.technicians; ++i) {
            technician.text(TechnicianNumber(i))
                .text(TechnicianName(i))
                .text(i % 2 ? QStringLiteral("女") : QStringLiteral("男"))
                .text(QStringLiteral("空闲"))
                .text(QStringLiteral("00:00:00"))
                .text(QStringLiteral("23:59:59"))
                .run();
        }

        Insert member(db,
                      "insert into [会员信息] ([会员编号],[会员姓名],[性别],[会员卡类型],"
                      "[储值卡余额],[当前积分],[生日],[电话],[登记日期],[当前状态]) "
                      "values(?,?,?,'储值卡',?,?,?,?,?,'正常')");
        // Midnight of the first day of history. Registration dates are drawn from it up to the day
        // before kDatasetToday.
        const QDateTime firstDay(kDatasetToday.addDays(-sizes.historyDays), QTime(0, 0));
        for (int i = 0; i < sizes.members; ++i) {
            // Birthdays stop at day 28 so that every month drawn is valid, in the years 1970 to
            // 2004. The telephone number is built from the index, so members do not share one.
            member.text(MemberNumber(i))
                .text(MemberName(i))
                .text(i % 2 ? QStringLiteral("女") : QStringLiteral("男"))
                .number(random.below(5000))
                .integer(random.below(3000))
                .text(Stamp(QDateTime(
                    QDate(1970 + random.below(35), 1 + random.below(12), 1 + random.below(28)),
                    QTime(0, 0))))
                .text(QStringLiteral("139%1").arg(10000000 + i))
                .text(Stamp(firstDay.addDays(random.below(sizes.historyDays))))
                .run();
        }
    }

    // Writes the settled bills of the past days with their lines and commissions. With
    // HistoryShape::LeftOpen each bill and line is also written to the open-bill tables under the
    // same number, as if it had been settled but not yet moved out.
    void history() {
        Insert bill(db,
                    "insert into [结帐单] ([帐单号],[手牌号],[押金],[消费金额],[优惠金额],"
                    "[实收金额],[收款方式],[现金],[储值卡],[收款时间],[进店时间],[收款人],"
                    "[结帐状态],[当前状态],[会员编号],[会员姓名]) "
                    "values(?,?,?,?,0,?,?,?,?,?,?,?,?,'',?,?)");
        Insert line(db,
                    "insert into [结帐清单] ([帐单号],[手牌号],[项目编码],[消费项目],[项目单价],"
                    "[打折比例],[消费数量],[应收金额],[入帐时间],[消费结束时间],[记帐人],[服务生]) "
                    "values(?,?,?,?,?,1,?,?,?,?,?,?)");
        Insert openBill(db,
                        "insert into [顾客开单] ([手牌号],[宾客姓名],[押金金额],[消费金额],"
                        "[帐单号],[进店时间],[离店时间],[当前状态],[结帐单号],[开单员工]) "
                        "values(?,?,?,?,?,?,?,?,?,?)");
        Insert openLine(db,
                        "insert into [顾客消费] ([帐单号],[手牌号],[项目编码],[消费项目],"
                        "[项目单价],[打折比例],[消费数量],[消费金额],[消费时间],[服务生],[记帐人],"
                        "[计费方式]) values(?,?,?,?,?,1,?,?,?,?,?,'')");
        Insert commission(db,
                          "insert into [员工提成] ([技师编号],[技师姓名],[服务项目],[提成比例],"
                          "[数量],[消费金额],[打折比例],[提成类型],[提成类别],[手牌号],[帐单号],"
                          "[服务时间],[标记编号]) values(?,?,?,0.3,1,?,1,'点钟',1,?,?,?,?)");

        const bool leftOpen = shape == HistoryShape::LeftOpen;
        const int days = std::max(1, sizes.historyDays);
        // Rounds down, and the last day takes the rest: 1000 bills over 365 days make 2 a day, 728
        // on the first 364 days and 272 on the last. With fewer bills than days it is 1, and the
        // later days stay empty.
        const int perDay = std::max(1, sizes.settledBills / days);
        // Spreads the commissions evenly over all lines: 1000 bills of 5 lines with 500
        // commissions wanted give one on every 10th line. The product is formed in 64 bits so that
        // large sizes do not overflow an int. Zero means none at all.
        const int commissionEvery = sizes.commissions > 0
                                        ? std::max(1, int(qint64(sizes.settledBills) *
                                                          sizes.linesPerBill / sizes.commissions))
                                        : 0;
        int commissions = 0;
        qint64 lineCount = 0;
        for (int b = 0; b < sizes.settledBills; ++b) {
            const int dayIndex = std::min(days - 1, b / perDay);
            // The last index, days - 1, falls on the day before kDatasetToday, so the history
            // never overlaps with what today() writes.
            const QDate day = kDatasetToday.addDays(-days + dayIndex);
            // The count within the day, so bill numbers start again at 0001 each day and stay
            // unique through the date in front.
            const int seq = b - dayIndex * perDay;
            const QString number = QStringLiteral("ZD") + day.toString(QStringLiteral("yyyyMMdd")) +
                                   QStringLiteral("%1").arg(seq + 1, 4, 10, QLatin1Char('0'));
            const QString wristband = WristbandNumber(random.below(std::max(1, sizes.wristbands)));
            // Arrivals spread over the opening hours (10:00 to 23:59).
            const QDateTime arrival(day, QTime(10, 0).addSecs(random.below(14 * 3600 - 7200)));
            // One to just under two hours after arrival. The latest possible payment is 23:59:58,
            // so a bill is always paid on the day its number names.
            const QDateTime paid = arrival.addSecs(3600 + random.below(3600));
            const bool credit = random.percent(sizes.creditBillPercent);
            const bool ofMember = random.percent(sizes.memberBillPercent);
            // Drawn even for a bill without a member, so that the share of member bills does not
            // shift the sequence.
            const int m = random.below(std::max(1, sizes.members));
            double total = 0;
            for (int l = 0; l < sizes.linesPerBill; ++l) {
                const int g = random.below(std::max(1, sizes.goods));
                // Derived from the index, so an article costs the same on every bill: index 61
                // gives 5 + 1 × 5 = 10. It is independent of the list price drawn in baseData().
                const double price = 5 + (g % 60) * 5;
                const double quantity = 1 + random.below(3);
                const QDateTime at = arrival.addSecs(60 * l);
                // The bill's total is the sum of its lines, which is why the bill itself is
                // written only after this loop.
                total += price * quantity;
                line.text(number)
                    .text(wristband)
                    .text(GoodsCode(g))
                    .text(GoodsName(g))
                    .number(price)
                    .number(quantity)
                    .number(price * quantity)
                    .text(Stamp(at))
                    .text(Stamp(paid))
                    .text(kOperator)
                    .text(QString())
                    .run();
                if (leftOpen) {
                    openLine.text(number)
                        .text(wristband)
                        .text(GoodsCode(g))
                        .text(GoodsName(g))
                        .number(price)
                        .number(quantity)
                        .number(price * quantity)
                        .text(Stamp(at))
                        .text(QString())
                        .text(kOperator)
                        .run();
                }
                if (commissionEvery && commissions < sizes.commissions &&
                    ++lineCount % commissionEvery == 0) {
                    // This draw happens only for lines with a commission, so a different number of
                    // commissions also changes the bills that follow.
                    const int t = random.below(std::max(1, sizes.technicians));
                    commission.text(TechnicianNumber(t))
                        .text(TechnicianName(t))
                        .text(GoodsName(g))
                        .number(price * quantity)
                        .text(wristband)
                        .text(number)
                        .text(Stamp(at))
                        .integer(commissions + 1)
                        .run();
                    ++commissions;
                }
            }
            // A bill without a member carries "*" as its member number, not an empty text, and an
            // empty name.
            const QString memberNumber = ofMember ? MemberNumber(m) : QStringLiteral("*");
            const QString memberName = ofMember ? MemberName(m) : QString();
            // Paid in full by a single method: the total goes to stored value for a member and to
            // cash otherwise, with 0 in the other column. The deposit is 100 throughout.
            bill.text(number)
                .text(wristband)
                .number(100)
                .number(total)
                .number(total)
                .text(ofMember ? QStringLiteral("储值卡") : QStringLiteral("现金"))
                .number(ofMember ? 0 : total)
                .number(ofMember ? total : 0)
                .text(Stamp(paid))
                .text(Stamp(arrival))
                .text(kOperator)
                .text(credit ? QStringLiteral("挂帐") : QStringLiteral("已结帐"))
                .text(memberNumber)
                .text(memberName)
                .run();
            if (leftOpen) {
                // The same number goes in twice, as the open bill's own number and as that of the
                // settled bill it belongs to.
                openBill.text(wristband)
                    .text(memberName)
                    .number(100)
                    .number(total)
                    .text(number)
                    .text(Stamp(arrival))
                    .text(Stamp(paid))
                    .text(QStringLiteral("已结帐"))
                    .text(number)
                    .text(kOperator)
                    .run();
            }
        }
    }

    void today() {
        Insert openBill(
            db,
            "insert into [顾客开单] ([手牌号],[宾客姓名],[押金金额],[消费金额],"
            "[帐单号],[进店时间],[当前状态],[开单员工]) values(?,'',100,?,?,?,'消费中',?)");
        Insert openLine(db,
                        "insert into [顾客消费] ([帐单号],[手牌号],[项目编码],[消费项目],"
                        "[项目单价],[打折比例],[消费数量],[消费金额],[消费时间],[服务生],[记帐人],"
                        "[计费方式]) values(?,?,?,?,?,1,1,?,?,'',?,'')");
        // Each open bill needs a wristband of its own, so there can be no more bills than
        // wristbands.
        const int bills = std::min(sizes.openBills, sizes.wristbands);
        // Also keeps the remainder and the division by bills further down from dividing by zero.
        if (bills <= 0) return;
        // Starts at zero, so a bill that receives no line is still written, with a total of 0.
        std::vector<double> totals(size_t(bills), 0.0);
        std::vector<QDateTime> arrivals;
        for (int i = 0; i < bills; ++i) {
            arrivals.emplace_back(kDatasetToday, QTime(10, 0).addSecs(random.below(4 * 3600)));
        }
        for (int l = 0; l < sizes.openLines; ++l) {
            const int b = l % bills;
            const int g = random.below(std::max(1, sizes.goods));
            const double price = 5 + (g % 60) * 5;
            totals[size_t(b)] += price;
            openLine.text(OpenBillNumber(b))
                .text(WristbandNumber(b))
                .text(GoodsCode(g))
                .text(GoodsName(g))
                .number(price)
                .number(price)
                .text(Stamp(arrivals[size_t(b)].addSecs(60 * (l / bills))))
                .text(kOperator)
                .run();
        }
        // Written after the lines, because only then are the totals complete.
        for (int b = 0; b < bills; ++b) {
            openBill.text(WristbandNumber(b))
                .number(totals[size_t(b)])
                .text(OpenBillNumber(b))
                .text(Stamp(arrivals[size_t(b)]))
                .text(kOperator)
                .run();
        }
    }
};

void Generate(const QString& path, const DatasetSpec& sizes, HistoryShape shape) {
    const QString part = path + QStringLiteral(".part");
    // Clears away what an interrupted run may have left under this name.
    QFile::remove(part);
    CreateNewDatabase(part, kDatasetKey, kDatasetSuperUserPassword);
    sqlite3* db = nullptr;
    // Opened without SQLITE_OPEN_CREATE, so a file that CreateNewDatabase failed to leave behind
    // is an error and not a new, empty database.
    if (sqlite3_open_v2(QFile::encodeName(part).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        Fail(db, "open");
    }
    const QByteArray key = kDatasetKey.toUtf8();
    // The key has to be set before the first statement touches the encrypted file.
    sqlite3_key(db, key.constData(), int(key.size()));
    try {
        Exec(db, "begin");
        Generator generator{db, sizes, shape};
        generator.baseData();
        generator.history();
        generator.today();
        Exec(db, "commit");
        // Moves what is still in the write-ahead log into the main file. CopyOfDataset copies that
        // file alone, so rows left in the log would be missing from the copy. It has to follow the
        // commit, as a checkpoint cannot run inside the transaction.
        Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (...) {
        // Unwinding has already finalized the inserts, so the close succeeds and rolls the
        // transaction back. The file is closed before it is removed.
        sqlite3_close(db);
        QFile::remove(part);
        throw;
    }
    sqlite3_close(db);
    // QFile::rename does not overwrite, so an old file has to go first. The final name appears
    // only once the data is complete, which is what lets Dataset take an existing file as
    // finished.
    QFile::remove(path);
    if (!QFile::rename(part, path)) throw std::runtime_error("data set generator: cannot rename");
}

}  // namespace

DatasetSpec DatasetSpec::Year() { return {}; }

DatasetSpec DatasetSpec::BusyYear() {
    DatasetSpec sizes;
    sizes.goods = 2000;
    sizes.commissions = 300000;
    sizes.technicians = 200;
    return sizes;
}

// Only the history shrinks: one day with a 365th of the bills and commissions, rounded down.
// Members, goods, wristbands and today's open bills keep their full-year sizes.
DatasetSpec DatasetSpec::Day() {
    DatasetSpec sizes;
    sizes.historyDays = 1;
    sizes.settledBills = sizes.settledBills / 365;
    sizes.commissions = sizes.commissions / 365;
    return sizes;
}

QString DatasetSpec::cacheKey() const {
    // Every size the generator reads has to be listed here; with one missing, two different
    // specifications would share a cached file. The dashes keep neighbours apart, so 1 and 12
    // differ from 11 and 2.
    const int values[] = {
        historyDays, settledBills, linesPerBill, creditBillPercent, memberBillPercent, members,
        commissions, technicians,  goods,        wristbandTypes,    wristbands,        roomTypes,
        rooms,       openBills,    openLines};
    QStringList parts;
    for (int v : values) parts << QString::number(v);
    return parts.join(QLatin1Char('-'));
}

QString Dataset(const DatasetSpec& sizes, HistoryShape shape) {
    // The schema is part of the key: a cached file made before a schema change
    // would measure the old tables.
    const QString schema = QString::number(qHash(SchemaScript()), 16);
    const QString folder =
        QStringLiteral(CLUB_BENCH_DATA_DIR "/v%1-%2").arg(kGeneratorVersion).arg(schema);
    QDir().mkpath(folder);
    const QString path =
        folder + QStringLiteral("/%1-%2.cld")
                     .arg(shape == HistoryShape::Settled ? QStringLiteral("settled")
                                                         : QStringLiteral("open"),
                          sizes.cacheKey());
    // Existence is the only test, so changed generator output is noticed only through the version
    // number in the folder's name.
    if (!QFileInfo::exists(path)) Generate(path, sizes, shape);
    return path;
}

// Gives the caller a private file to write to, so the cached one stays as generated. Whatever was
// at path before is replaced.
QString CopyOfDataset(const DatasetSpec& sizes, HistoryShape shape, const QString& path) {
    const QString source = Dataset(sizes, shape);
    QFile::remove(path);
    // A log left over from an earlier database at this path would be taken by SQLite as belonging
    // to the new copy.
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!QFile::copy(source, path)) throw std::runtime_error("data set: cannot copy the data set");
    // QFile::copy carries the source's permissions over, so write access is set explicitly for a
    // cached file that is read-only.
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

// These take zero-based indexes and yield one-based numbers: WristbandNumber(0) is S0001 and
// MemberNumber(0) is M000001.
QString WristbandNumber(int i) { return Numbered("S", i, 4); }
QString RoomNumber(int i) { return Numbered("R", i, 3); }
QString MemberNumber(int i) { return Numbered("M", i, 6); }
QString GoodsCode(int i) { return Numbered("G", i, 4); }
QString TechnicianNumber(int i) { return Numbered("J", i, 3); }
// The prefix KD keeps today's open bills apart from the history's numbers, which begin with ZD.
QString OpenBillNumber(int i) {
    return QStringLiteral("KD") + kDatasetToday.toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'));
}
