/*
 * Orders two billing tiers by minutes: 30 and 60, entered either way, store 60 as startMinutes and
 * 30 as openMinutes2, and the caption names 60.
 */
#include "core/billing_tiers.h"

#include <algorithm>

StoredBillingTiers SortBillingTiers(const BillingTier& first, const BillingTier& second) {
    if (first.minutes > second.minutes) {
        return {first.minutes, first.fee, second.minutes, second.fee};
    }
    return {second.minutes, second.fee, first.minutes, first.fee};
}

QString UnitBillingCaption(int firstMinutes, int secondMinutes) {
    return QStringLiteral("开单点单%1分钟后的计费方式").arg(std::max(firstMinutes, secondMinutes));
}
