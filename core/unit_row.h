#pragma once
#include <QString>

// One unit's row of [手牌房间], read by its number through the data module
// (ADOQ_spfjbhxx). Without a row every text is empty and the numbers 0.
struct UnitRow {
    bool found = false;
    QString number;           // [编号]
    QString kind;             // [类型]
    QString name;             // [名称]
    QString nature;           // [性质]
    QString state;            // [状态]
    qint64 guests = 0;        // [人数]
    QString guestWristbands;  // [来宾手牌]
};

UnitRow ReadUnitRow(const QString& number);
