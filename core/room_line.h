#pragma once
#include <QString>

// The line that holds a room: the [顾客消费] row named room number + "包间".
// A room that was checked out and opened again may still be named by the
// line of the party that left, so the holder is the newest such line (the
// highest [编号]). The technician change, the room check-out and the room
// swap all find it here.
struct RoomLine {
    bool found = false;
    qint64 id = 0;        // [编号]
    QString bill;         // [帐单号]
    QString wristband;    // [手牌号]
    double quantity = 0;  // [消费数量]
    double price = 0;     // [项目单价]
};

// The line name of a room: its number followed by "包间".
QString RoomLineName(const QString& roomNumber);

// The newest line whose [消费项目] is `itemName` (for a room, RoomLineName).
RoomLine FindNewestLineNamed(const QString& itemName);
inline RoomLine FindRoomLine(const QString& roomNumber) {
    return FindNewestLineNamed(RoomLineName(roomNumber));
}
