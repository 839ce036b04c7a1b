#pragma once

class TsyjzForm;

// "直接结账": asks, refuses payments that do not fit (or sends the cashier to
// the member recharge), then writes the whole settlement in one transaction:
// the stored-value debit, the settled bill (or the credit bill's payment),
// its lines with their effects, the released wristbands and the member's
// totals. Any database error rolls it all back with "操作失败，请重新结账！".
// After the commit: the member's text message, the receipt with the number
// taken, and the window closes; a rolled-back settlement closes the window
// with neither.
void CommitSettlement(TsyjzForm& window);
