#pragma once
#include <QString>
#include <QStringList>

// Unit numbers are the key by which every front-desk window finds a wristband
// or room, so a new or changed unit may not take a number that another unit
// already has. Numbers compare trimmed and without regard to case.

// The first of `numbers` that a unit other than the one with [ID]
// `exceptRowId` (0: none) already has; empty when none is taken.
QString FirstTakenUnitNumber(const QStringList& numbers, qint64 exceptRowId = 0);

// "编号“X”已存在，包间编号必须保持唯一！"
QString UnitNumberTakenText(const QString& number);
