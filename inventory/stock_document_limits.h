#pragma once

// The amounts of a stock document must fit the money fields that hold them
// (a line's [金额], the document's [应付帐款] or [应收帐款], the printed
// total): a quantity whose line amount, or a document whose total, would pass
// kLargestAmount either way is refused with kNotAQuantityText before anything
// is written. Negative quantities stay allowed.

// Whether a line of `quantity` at `unitCost` fits: the quantity itself (it
// moves the stock) and its amount, RoundProductToCents, each at most
// kLargestAmount either way.
bool StockLineFits(double unitCost, double quantity);
// Whether a document's total fits, at cent precision.
bool StockTotalFits(double total);

// The sums of [金额] of the document's working lines ([临时货单]) and of the
// picker's staged lines ([临时新增货单]).
double WorkingLinesTotal();
double StagedLinesTotal();

// Whether every working line (its quantity and its stored amount) and their
// total fit: the check of the save.
bool WorkingLinesFit();
