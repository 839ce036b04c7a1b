#pragma once
#include <QString>

#include "cashier/cashier_modes.h"

// The uses that a bath-fee or count card pays, from the card-paid lines in
// [临时计次结帐单], and their debit when the settlement commits.

// The quantities of the ticked lines, summed and cut to a whole number
// towards zero; 0 without ticked lines.
qint64 TickedCardQuantity();

// The largest per-item total of the quantities over all lines, ticked or not
// (items whose total is negative left out); 0 without lines.
double LargestItemQuantity();

// The member's [会员计次信息].[当前可用次数] of the item code ([项目编号]);
// 0 without a row.
double ItemUsesLeft(const QString& memberNumber, const QString& itemCode);

// The card debit of a settlement by the card mode, inside the caller's
// transaction; `balance` is the member's [储值卡余额] (the card's remaining
// uses) before it:
//  BathFee: the balance loses the ticked quantities;
//  CountByActualUse: each ticked line's item loses its quantity in
//    [会员计次信息], the balance their sum;
//  CountOnEveryItem: every item row of the member loses m (the largest
//    per-item total), the balance m per item row;
//  None: nothing.
// No count is checked: a count may go below zero.
void DebitCardUses(const QString& memberNumber, CardUse cardMode, double balance);

// The member's [储值卡余额] as stored; 0 when the member row is missing.
double StoredBalance(const QString& memberNumber);
