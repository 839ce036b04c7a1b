#pragma once
#include <QString>
#include <QStringList>

#include "core/unit_type_key.h"

// The goods item that every room has, so the room can be booked as
// consumption: code = the room number, category = the room type's name,
// name = number + "包间", the type's billing mode and all-day price.

// What a room's goods item takes from its type: [计费方式] and [全天房价] of the
// [房间类型] row of the type's name and nature; empty and 0 when it is missing.
struct RoomGoodsTerms {
    QString billing;
    double allDayPrice = 0;
};
RoomGoodsTerms ReadRoomGoodsTerms(const UnitTypeKey& type);

// The numbers among `numbers` that are already the code of a goods item. A
// room may not take such a number: deleting the room later would remove the
// other item.
QStringList NumbersUsedAsGoodsCodes(const QStringList& numbers);

// The refusal for a room number that is a goods code already.
QString RoomNumberIsGoodsCodeText(const QString& number);

void InsertRoomGoodsItem(const QString& number, const QString& typeName,
                         const RoomGoodsTerms& terms);

// Deletes the room's own goods item: the code and the category of the room's
// type, never an item of another category that shares the code, and never one
// of the system items.
void DeleteRoomGoodsItem(const QString& number, const QString& typeName);
