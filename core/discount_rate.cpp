/*
 * Tells whether a discount rate lies above the full price.
 */
#include "core/discount_rate.h"

bool ExceedsFullRate(double rate) { return rate > 1.0; }
