#pragma once
#include <QString>
#include <functional>

class Query;

// The print of one bill's lines ("列清单"): the bill-lines layout belongs to
// the member windows, which install it; the lines are open in ADOQ_grxfmx.
// Until it is installed the button checks its row and prints nothing.
using BillLinesPrint = std::function<void(const Query& lines)>;

// Opens ADOQ_grxfmx for the bill and hands it to the print when one is
// installed.
void PrintBillLines(const QString& billNumber, const BillLinesPrint& print);
