/*
 * Builds and measures unit batches in 64-bit arithmetic, so that bounds at the limits of int
 * cannot overflow.
 */
#include "settings/batch_unit_numbers.h"

QStringList BatchUnitNumbers(int from, int to, const QString& mark, bool markFirst) {
    QStringList numbers;
    // With an int counter, ++i would overflow when `to` is the largest int.
    for (qint64 i = from; i <= to; ++i) {
        const QString digits = QString::number(i);
        numbers.append(markFirst ? mark + digits : digits + mark);
    }
    return numbers;
}

// Both ends count: 1 to 10000 is 10000 numbers and passes, 0 to 10000 is 10001 and is refused.
bool UnitBatchTooLarge(int from, int to) { return qint64(to) - from + 1 > kLargestUnitBatch; }
