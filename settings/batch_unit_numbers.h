#pragma once
#include <QString>
#include <QStringList>

// The numbers of a batch of units ("批量添加"): one per integer from `from` to
// `to`, ascending, written in decimal without leading zeros, with the mark
// before the number when `markFirst` ("置前") and after it otherwise ("置后").
// An empty mark gives the bare numbers; from > to gives none.
QStringList BatchUnitNumbers(int from, int to, const QString& mark, bool markFirst);

// The from- or to-number of a batch as typed (digits only). A text that is no
// whole number or too large for an integer throws std::out_of_range, which
// stops the handler before anything is written and reaches the default error
// report.
int BatchBoundFromText(const QString& text);
