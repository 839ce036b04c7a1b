#include "cashier/voucher_range.h"

#include <limits>

bool ParseVoucherNumber(const QString& text, qint32* number) {
    const QString digits = text.trimmed();
    if (digits.isEmpty()) return false;
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok);
    if (!ok || value > static_cast<qulonglong>(std::numeric_limits<qint32>::max())) return false;
    *number = static_cast<qint32>(value);
    return true;
}

VoucherRange JudgeVoucherRange(qint64 start, qint64 end) {
    if (end < start) return VoucherRange::Reversed;
    const qint64 size = VoucherRangeSize(start, end);
    if (size > kVoucherRangeLimit) return VoucherRange::TooMany;
    if (size > kVoucherRangeAskAbove) return VoucherRange::Ask;
    return VoucherRange::Issue;
}
