#pragma once

class TposjzForm;

// "确定结账" of a counter sale: refuses too little money and "储值卡" for a
// guest, then writes in one transaction the "PK" number, the settled bill
// ([手牌号] "possp"), one settled line per basket line with the goods' sold
// totals and stock, and for a member the totals, points and stored-value
// debit. A database error rolls it all back with "操作失败，请重新结账！" and
// keeps the basket and the window. After the commit: the receipt with the
// number taken, the member's message, the counter-sales window reset, and
// the window closes, whatever the receipt or message did.
void CommitCounterSale(TposjzForm& window);
