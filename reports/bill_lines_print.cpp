/*
 * Reruns the shared bill-lines query for one bill and leaves it open afterwards, printed or not.
 */
#include "reports/bill_lines_print.h"

#include "db/data_module.h"

void PrintBillLines(const QString& billNumber, const BillLinesPrint& print) {
    Query& lines = vexmorDMForm->ADOQ_grxfmx;
    lines.close();
    lines.bindText(QStringLiteral("zdh"), billNumber);
    lines.open();
    if (print) print(lines);
}
