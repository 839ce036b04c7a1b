#pragma once
#include <QString>
#include <QtGlobal>

// Issuing vouchers by number range: every number of the range is one row.

// A voucher number as typed (digits only, "0007" is 7); false when it is
// empty or beyond the integer range of the register's column.
bool ParseVoucherNumber(const QString& text, qint32* number);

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
