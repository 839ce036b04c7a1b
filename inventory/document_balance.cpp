/*
 * Compares amounts through MoneyEquals rather than ==, so an overpaid side counts as open like an
 * underpaid one.
 */
#include "inventory/document_balance.h"

#include "core/money.h"

bool IsDocumentOpen(double payable, double paid, double receivable, double received) {
    return !MoneyEquals(payable, paid) || !MoneyEquals(receivable, received);
}

bool SideNeedsNoSettling(double due, double settled) {
    return MoneyEquals(due, 0) && MoneyEquals(settled, 0);
}
