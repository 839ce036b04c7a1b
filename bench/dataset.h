#pragma once
// The benchmark data sets: a club's database filled by a fixed-seed generator
// through raw sqlite3 calls in one transaction, at a chosen size and shape,
// cached under the build folder (bench-data/) by the generator's version, the
// schema and the size, so a second run finds it ready.
//
// A benchmark takes a data set by size and shape, copies it when it writes,
// and opens the copy with kDatasetKey:
//
//     DatasetSpec sizes = DatasetSpec::Year();
//     sizes.technicians = 200;                 // a size of its own
//     sizes.commissions = 300000;              // (cached under its own name)
//     const QString file = CopyOfDataset(sizes, HistoryShape::Settled, folder + "/club.cld");
//     module.open(file, kDatasetKey);
//
// The generator's keys are fixed so a benchmark can name rows without
// reading them: WristbandNumber(i), RoomNumber(i), MemberNumber(i),
// GoodsCode(i), TechnicianNumber(i), OpenBillNumber(i) (i from 0). The open
// bills are on the first openBills wristbands, each unit type has an hourly
// billing type, every goods item has a row in [商品库存] for "主仓库". History
// ends the day before kDatasetToday; each of its days is full.
#include <QDate>
#include <QString>

inline const QString kDatasetKey = QStringLiteral("bench-key-2026");
inline const QString kDatasetSuperUserPassword = QStringLiteral("bench");
inline const QDate kDatasetToday(2026, 1, 1);

// How much each table holds.
struct DatasetSpec {
    int historyDays = 365;
    int settledBills = 100000;   // [结帐单]
    int linesPerBill = 10;       // [结帐清单]: settledBills × linesPerBill
    int creditBillPercent = 2;   // bills left as "挂帐"
    int memberBillPercent = 30;  // bills of a member
    int members = 20000;         // [会员信息]
    int commissions = 200000;    // [员工提成]
    int technicians = 60;        // [技师]
    int goods = 300;             // [商品信息], each with its "主仓库" row
    int wristbandTypes = 96;     // [房间类型] of the "手牌类"
    int wristbands = 2000;       // [手牌房间]
    int roomTypes = 10;          // [房间类型] of the "区域类"
    int rooms = 200;
    int openBills = 300;   // [顾客开单] today
    int openLines = 2000;  // [顾客消费] today

    // One day of history on the same base data.
    static DatasetSpec Day();
    // A year: 100 000 bills, 1 000 000 lines, 200 000 commission rows.
    static DatasetSpec Year();
    // A year of a busy club: 2 000 goods, 300 000 commission rows, 200
    // technicians.
    static DatasetSpec BusyYear();
    // Names the size in the cache file's name.
    QString cacheKey() const;
};

enum class HistoryShape {
    Settled,   // history in [结帐单]/[结帐清单]; the open-bill tables hold today's bills
    LeftOpen,  // the same, and history's bills and lines also left in [顾客开单]/[顾客消费]
};

// The cached data set, built when missing. Never write to it: copy it.
QString Dataset(const DatasetSpec& sizes, HistoryShape shape);
// A fresh copy of the data set at `path` (replaced when it exists).
QString CopyOfDataset(const DatasetSpec& sizes, HistoryShape shape, const QString& path);

QString WristbandNumber(int i);   // "S0001" ...
QString RoomNumber(int i);        // "R001" ...
QString MemberNumber(int i);      // "M000001" ...
QString GoodsCode(int i);         // "G0001" ...
QString TechnicianNumber(int i);  // "J001" ...
QString OpenBillNumber(int i);    // today's "KD" numbers
