/*
 * Checks the pure rules behind unit billing and discounts, with no window or database. Two billing
 * tiers are put in storage order, a caption is built from two minute values, a billing slice is
 * compared with its unit, and a discount rate is tested against 1. Each rule is run over a small
 * table that includes its boundary.
 */
#include "core/billing_tiers.h"

#include <gtest/gtest.h>

#include "core/discount_rate.h"

namespace {

TEST(BillingTiersTest, TheLongerTierIsStoredFirstAndEqualMinutesKeepTheSecondFeeInFee1) {
    struct Case {
        BillingTier first, second;
        StoredBillingTiers stored;
    };
    const Case cases[] = {
        // 30 minutes at 20 and 10 minutes at 5, in either order.
        {{30, 20}, {10, 5}, {30, 20, 10, 5}},
        {{10, 5}, {30, 20}, {30, 20, 10, 5}},
        // Equal minutes: the second tier's fee is [费用1], the first one's [费用2].
        {{60, 8}, {60, 3}, {60, 3, 60, 8}},
        // The defaults of a new type.
        {{1, 0}, {1, 0}, {1, 0, 1, 0}},
        {{2, 0}, {1, 7.5}, {2, 0, 1, 7.5}},
    };
    for (const Case& c : cases) {
        const StoredBillingTiers s = SortBillingTiers(c.first, c.second);
        // Names the input pair in a failure, since the checks below compare single fields.
        SCOPED_TRACE(testing::Message() << c.first.minutes << "/" << c.first.fee << " and "
                                        << c.second.minutes << "/" << c.second.fee);
        EXPECT_EQ(s.startMinutes, c.stored.startMinutes);
        EXPECT_DOUBLE_EQ(s.fee1, c.stored.fee1);
        EXPECT_EQ(s.openMinutes2, c.stored.openMinutes2);
        EXPECT_DOUBLE_EQ(s.fee2, c.stored.fee2);
    }
}

TEST(BillingTiersTest, TheGroupCaptionShowsTheLargerTierAndTheSliceMayEqualTheUnit) {
    // The caption uses the larger value whichever argument holds it: (10, 30) gives 30 and (45,
    // 30) gives 45.
    EXPECT_EQ(UnitBillingCaption(1, 1), QStringLiteral("开单点单1分钟后的计费方式"));
    EXPECT_EQ(UnitBillingCaption(10, 30), QStringLiteral("开单点单30分钟后的计费方式"));
    EXPECT_EQ(UnitBillingCaption(45, 30), QStringLiteral("开单点单45分钟后的计费方式"));

    struct Case {
        int slice, unit;
        bool fits;
    };
    // A slice may be as long as the unit but not longer: 60 in 60 fits, 61 in 60 does not.
    for (const Case& c : {Case{15, 60, true}, Case{60, 60, true}, Case{61, 60, false},
                          Case{1, 1, true}, Case{2, 1, false}}) {
        EXPECT_EQ(SliceFitsUnit(c.slice, c.unit), c.fits) << c.slice << " in " << c.unit;
    }
}

TEST(DiscountRateTest, RatesUpToOneAreValidAndTheWarningHasTwoLines) {
    struct Case {
        double rate;
        bool exceeds;
    };
    // The limit itself is valid: 1 passes and 1.01 is the first value here that exceeds it.
    for (const Case& c : {Case{0, false}, Case{0.25, false}, Case{0.8, false}, Case{1, false},
                          Case{1.01, true}, Case{1.2, true}, Case{1.5, true}}) {
        EXPECT_EQ(ExceedsFullRate(c.rate), c.exceeds) << c.rate;
    }
    EXPECT_EQ(kInvalidDiscountRateText,
              QStringLiteral("不是有效的打折比例，如：0.8为\n八折，打折比例不能大于1！"));
}

}  // namespace
