#pragma once
#include <QDate>
#include <QString>

#include "inventory/stock_document_kinds.h"

// A stock document's header as the window holds it at the moment of saving.
struct StockDocumentHeader {
    StockDocumentType type = StockDocumentType::Purchase;
    QDate date;                // the document date: the day of its number and counter
    QString counterparty;      // the supplier; ignored by the kinds without one
    QString warehouse;         // the chosen or, for a transfer, the receiving warehouse
    QString sendingWarehouse;  // a transfer's sending warehouse
    QString staff;             // [经手员工]
    double total = 0;          // payable or receivable
    double settled = 0;        // paid or received
    QString remark;
};

// Saves the document whose lines are the rows of [临时货单]: takes the number
// of the kind and document date, records its counter row, inserts the
// header, then per line moves the stock by the kind's effect and inserts its
// [单据明细] row. All in one transaction: a failure anywhere leaves no
// counter row, header, line or stock change behind, and the error escapes.
// A kind and day whose counter is spent throws DailyNumberExhausted before
// anything is written. Returns the number. [临时货单] is left as it is.
QString SaveStockDocument(const StockDocumentHeader& header);

// The stock change of one line of the kind (inside the caller's transaction).
void ApplyStockEffect(const StockDocumentKind& kind, const QString& goodsCode,
                      const QString& warehouse, const QString& sendingWarehouse, double quantity);
