#pragma once
// The statements of the console's board, its unit panel and the background
// worker's pass, run the plainest way through raw sqlite3: the yardsticks of
// console_bench.cpp and worker_pass_bench.cpp. Each returns what it read or
// wrote, so a benchmark can check that its yardstick did the work.
#include <QDateTime>
#include <QList>
#include <QString>

class RawDatabase;

// One unit type of the board: its [项目名称] and [项目性质].
struct RawBoardType {
    QString name;
    QString nature;
};

// The types of one kind ("手牌类" or "区域类") in table order.
QList<RawBoardType> RawBoardTypes(RawDatabase& raw, const QString& kind);

// Each tab's units by name and nature, by number (a rebuild and the
// refresh of wristband tabs); the number of units read.
qint64 RawBoardUnits(RawDatabase& raw, const QList<RawBoardType>& types);

// The board switch: the consumption list emptied, the types of the kind and
// their units read; the number of units read.
qint64 RawBoardSwitch(RawDatabase& raw, const QString& kind);

// The panel of a wristband as a click shows it: the list emptied, the unit,
// its type's billing, its open bill, the total of its lines and the lines of
// its bill; the number of lines listed.
qint64 RawWristbandPanel(RawDatabase& raw, const QString& wristband);

// One worker pass at `now` over a file where nothing is due but time-billed
// lines: the lines read, each time-billed one priced in a savepoint of its
// own (the all-day settings and each hourly type read once), written and its
// wristband's total recounted; the due reminders and the expired
// reservations selected; all in one transaction. The number of lines priced.
int RawWorkerPass(RawDatabase& raw, const QDateTime& now);
