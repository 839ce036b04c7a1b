/*
 * Grades a voucher number range by its inclusive size: 1 to 1000 gives Issue, 1 to 1001 gives Ask.
 */
#include "cashier/voucher_range.h"

VoucherRange JudgeVoucherRange(qint64 start, qint64 end) {
    if (end < start) return VoucherRange::Reversed;
    const qint64 size = VoucherRangeSize(start, end);
    if (size > kVoucherRangeLimit) return VoucherRange::TooMany;
    if (size > kVoucherRangeAskAbove) return VoucherRange::Ask;
    return VoucherRange::Issue;
}
