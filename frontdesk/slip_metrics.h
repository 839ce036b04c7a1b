#pragma once
#include <QRectF>
#include <QString>

#include "platform/report/report_layout.h"

// The 58 mm receipt slips of the front desk share their paper and the columns
// of their item rows. The amount's cell holds the largest amount either way
// (-99999999.99); the item and the quantity give way to it.
constexpr double kSlipWidthMm = 58;
constexpr double kSlipMarginMm = 5;
constexpr double kSlipItemMm = 20.8;
constexpr double kSlipQuantityMm = 7;
constexpr double kSlipAmountMm = 20.2;
inline const ReportPen kSlipDashed = ReportPen::of(LineStyle::Dash);

// The three cells of an item row at `topMm` of its band, one line high.
struct SlipItemCells {
    QRectF item;
    QRectF quantity;
    QRectF amount;
};
inline SlipItemCells SlipItemCellsAt(double topMm) {
    return {QRectF(0, topMm, kSlipItemMm, 0), QRectF(kSlipItemMm, topMm, kSlipQuantityMm, 0),
            QRectF(kSlipItemMm + kSlipQuantityMm, topMm, kSlipAmountMm, 0)};
}
