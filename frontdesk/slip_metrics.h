#pragma once
#include <QString>

#include "platform/report/report_layout.h"

// The 58 mm receipt slips of the front desk share their paper and the columns
// of their item rows.
constexpr double kSlipWidthMm = 58;
constexpr double kSlipMarginMm = 5;
constexpr double kSlipItemMm = 24;
constexpr double kSlipQuantityMm = 10;
constexpr double kSlipAmountMm = 14;
inline const ReportPen kSlipDashed = ReportPen::of(LineStyle::Dash);
