#pragma once
#include <QString>

// Stock of goods: [商品信息].[当前库存] over all warehouses and [商品库存], one
// row per goods code and warehouse. Stock may go negative; nothing refuses a
// sale for lack of it. Callers run these inside their own transaction.

inline const QString kMainWarehouse = QStringLiteral("主仓库");

// The [商品库存] row of (code, warehouse) := its [数量] + delta, inserted as
// (code, warehouse, delta) when there is none.
void AdjustWarehouseStock(const QString& goodsCode, const QString& warehouse, double delta);

// [商品信息].[当前库存] of the item := its value + delta (nothing when no item
// has the code).
void AdjustStockTotal(const QString& goodsCode, double delta);

// AdjustStockTotal, then AdjustWarehouseStock.
void AdjustStock(const QString& goodsCode, const QString& warehouse, double delta);
