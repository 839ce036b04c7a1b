#pragma once

// The amount of a counter-sale line: 100 x price x quantity x rate,
// multiplied in that order, rounded to a whole number with ties to the even
// neighbour, / 100 (12.50 x 3 x 0.85 is 31.88, 2.50 x 1 x 0.85 is 2.12).
double CounterLineAmount(double price, double quantity, double rate);
