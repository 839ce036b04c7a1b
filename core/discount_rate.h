#pragma once
#include <QString>

// Discount rates are fractions of the full price: 0.8 is 20 % off, 0 is free.
// A rate above 1 would raise the price, so every editor of a rate (the
// checkout settings, the discount schemes and the commission ratios) refuses
// it with the same two-line warning.
inline const QString kInvalidDiscountRateText = QStringLiteral("不是有效的打折比例，如：0.8为") +
                                                QLatin1Char('\n') +
                                                QStringLiteral("八折，打折比例不能大于1！");

// True when the rate may not be stored: above 1. Exactly 1 (no discount) and
// 0 (free) are valid.
bool ExceedsFullRate(double rate);
