#pragma once
#include <QString>
#include <QStringList>

// The numbers of a batch of units ("批量添加"): one per integer from `from` to
// `to`, ascending, written in decimal without leading zeros, with the mark
// before the number when `markFirst` ("置前") and after it otherwise ("置后").
// An empty mark gives the bare numbers; from > to gives none.
QStringList BatchUnitNumbers(int from, int to, const QString& mark, bool markFirst);

// The most numbers one batch adds: a larger range is refused with
// kUnitBatchTooLargeText before anything is built in memory.
inline constexpr qint64 kLargestUnitBatch = 10000;
inline const QString kUnitBatchTooLargeText = QStringLiteral("一次最多批量添加10000个编号！");
bool UnitBatchTooLarge(int from, int to);
