#pragma once
#include <QDate>
#include <QString>
#include <stdexcept>

// Day-counter document numbers: a two-letter prefix, the day as "yyyymmdd"
// and a four-digit counter that restarts every day ("KD202403050001"). Each
// kind keeps the numbers it issued in its own counter table, one row
// ([开单日期], [单据号]) per number.
enum class DailyNumberKind {
    OpenBill,        // "KD", [开单帐号]
    SettledBill,     // "ZD", [结帐单号]: settlements and card recharges share it
    CounterSale,     // "PK", [销售单号]
    Purchase,        // "JH", [进货单号]
    PurchaseReturn,  // "TH", [退货单号]
    Transfer,        // "DB", [调拨单号]
    LossOverflow,    // "SY", [损溢单号]: loss and overflow share it
};

QString DailyNumberPrefix(DailyNumberKind kind);
QString DailyNumberTable(DailyNumberKind kind);

// A kind and day already issued its 9999th number. Thrown instead of issuing
// a duplicate; its message says so in the system's language, and the default
// error report shows it.
class DailyNumberExhausted : public std::runtime_error {
  public:
    DailyNumberExhausted(DailyNumberKind kind, const QDate& day);
    QString message() const { return message_; }

  private:
    QString message_;
};

// The next number of the kind for `day` (today by the clock seam when not
// given): the day's greatest recorded number + 1. Reads only; the caller
// records the number with RecordDailyNumber when it commits its document, or
// shows it as a preview. Stock documents pass their document date, which is
// both the date in the number and the day counted.
QString NextDailyNumber(DailyNumberKind kind);
QString NextDailyNumber(DailyNumberKind kind, const QDate& day);

// Inserts the counter row ([开单日期] = day, [单据号] = number).
void RecordDailyNumber(DailyNumberKind kind, const QDate& day, const QString& number);

// NextDailyNumber and RecordDailyNumber at once, as callers do that take
// the number for a document they are saving.
QString TakeDailyNumber(DailyNumberKind kind);
QString TakeDailyNumber(DailyNumberKind kind, const QDate& day);
