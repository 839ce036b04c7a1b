#pragma once

// Quantities (goods counts, which may be fractional) are summed in doubles;
// a running sum is kept to 6 decimals so that quantities which cancel give 0
// exactly (0.1 + 0.2 - 0.3 is 5.5e-17 in doubles, and 0 here).
double RoundQuantity(double quantity);
