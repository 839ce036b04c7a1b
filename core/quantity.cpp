/*
 * Rounds to millionths; infinities and NaN pass through unchanged.
 */
#include "core/quantity.h"

#include <cmath>

double RoundQuantity(double quantity) {
    if (!std::isfinite(quantity)) return quantity;
    const double rounded = std::nearbyint(quantity * 1e6) / 1e6;
    return rounded == 0.0 ? 0.0 : rounded;  // no negative zero
}
