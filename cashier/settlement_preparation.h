#pragma once
#include <QString>
#include <QStringList>

class TsyjzForm;
class TmainForm;

// Prepares the bill the cashier window settles and shows the window modally:
// the lines in scope copied into [临时结帐单], the first enabled discount
// rule, the free ticket, the minimum charge, the amount due rounded, the
// window's bill and fields, and the spoken amount due. Nothing of the
// open bill changes here. The console's checks (right, selection, "占用")
// come before.

// "宾客结帐" (the whole bill of the wristband) and "分拆结帐" (only the
// wristband's own share, `oneWristband`).
void PrepareBillSettlement(TsyjzForm& window, const QString& wristband, bool oneWristband);

// The wristbands chosen in the picker, in its order, whatever their bills;
// refused when none is chosen.
void PrepareChosenSettlement(TsyjzForm& window, const QStringList& chosen);

// Minimum charge L, consumption total T and deposits P of a scope.
struct BillTotals {
    double minimum = 0;
    double total = 0;
    double deposits = 0;
};
// T = max(inside, L) + outside: a line counts outside the minimum when its
// goods have [不最低消费] or there is no minimum.
double ConsumptionTotal(double minimum, double insideSum, double outsideSum);
