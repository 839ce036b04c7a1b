#pragma once

// What a settlement of the cashier window settles: one bill (from the
// console, or a credit bill), or the wristbands chosen in the picker, which
// [结帐手牌区] lists, whatever their bills. None before the first bill.
enum class SettleScope { None = 0, OneBill = 1, ChosenWristbands = 2 };

// How a card that pays in uses pays the lines it covers: a bath-fee card
// ("浴资卡") by the ticked quantities; a count card whose deduction type is
// "按实际消费" item by item; a count card of another deduction type on every
// one of its items. None: no card part.
enum class CardUse { None = 0, BathFee = 1, CountByActualUse = 2, CountOnEveryItem = 3 };
