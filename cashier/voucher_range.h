#pragma once
#include <QString>
#include <QtGlobal>

// Issuing vouchers by number range: every number of the range is one row.

inline constexpr qint64 kVoucherRangeAskAbove = 1000;  // larger ranges are confirmed
inline constexpr qint64 kVoucherRangeLimit = 100000;   // larger ranges are refused

enum class VoucherRange {
    Reversed,  // the end below the start
    Issue,     // issued at once
    Ask,       // more than kVoucherRangeAskAbove numbers: confirmed first
    TooMany,   // more than kVoucherRangeLimit numbers
};
VoucherRange JudgeVoucherRange(qint64 start, qint64 end);

inline qint64 VoucherRangeSize(qint64 start, qint64 end) { return end - start + 1; }
