#include "cashier/counter_sale_rules.h"

#include <cmath>

double CounterLineAmount(double price, double quantity, double rate) {
    // nearbyint rounds ties to even in the default rounding mode.
    return std::nearbyint(100.0 * price * quantity * rate) / 100.0;
}
