#pragma once
#include <QString>

// The two opening tiers of an hourly billing type: "within m minutes of
// opening, charge f". The dialog takes them in either order; the row keeps the
// longer tier as [进店后多久开始计费(分钟)] / [费用1] and the shorter one as
// [开单时间2] / [费用2], so that the worker can test the short tier first.
struct BillingTier {
    int minutes = 1;
    double fee = 0;
};

struct StoredBillingTiers {
    int startMinutes = 1;  // [进店后多久开始计费(分钟)]: unit billing starts after it
    double fee1 = 0;       // [费用1]
    int openMinutes2 = 1;  // [开单时间2]
    double fee2 = 0;       // [费用2]
};

// The first tier is kept as the longer one only when it is strictly longer;
// with equal minutes the second tier's fee goes into [费用1].
StoredBillingTiers SortBillingTiers(const BillingTier& first, const BillingTier& second);

// The caption of the dialog's unit-billing group: "开单点单" + the larger of
// the two tier minutes + "分钟后的计费方式".
QString UnitBillingCaption(int firstMinutes, int secondMinutes);

// The slice of a part unit may equal the unit but never exceed it.
inline bool SliceFitsUnit(int sliceMinutes, int unitMinutes) { return sliceMinutes <= unitMinutes; }
