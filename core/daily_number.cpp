/*
 * Issues document numbers by finding the greatest number stored for a kind and day, adding one to
 * its counter and formatting the result. A fixed table links each kind to its prefix and its
 * counter table. The count lives in the database alone, so a number is used up only once
 * RecordDailyNumber has inserted it; asking twice with no insert in between gives the same number
 * twice.
 */
#include "core/daily_number.h"

#include "db/data_module.h"
#include "platform/data/database_error.h"
#include "platform/data/query.h"
#include "platform/ui/clock.h"

namespace {

constexpr int kLastCounter = 9999;
// "KD" + "yyyymmdd": the counter starts at character 11 (1-based).
constexpr int kCounterPosition = 10;
constexpr int kCounterLength = 4;

struct KindEntry {
    DailyNumberKind kind;
    const char* prefix;
    const char16_t* table;
};

// EntryOf searches by kind, so the order here is free, but a new DailyNumberKind needs an entry or
// every call for it throws.
constexpr KindEntry kKinds[] = {
    {DailyNumberKind::OpenBill, "KD", u"开单帐号"},
    {DailyNumberKind::SettledBill, "ZD", u"结帐单号"},
    {DailyNumberKind::CounterSale, "PK", u"销售单号"},
    {DailyNumberKind::Purchase, "JH", u"进货单号"},
    {DailyNumberKind::PurchaseReturn, "TH", u"退货单号"},
    {DailyNumberKind::Transfer, "DB", u"调拨单号"},
    {DailyNumberKind::LossOverflow, "SY", u"损溢单号"},
};

const KindEntry& EntryOf(DailyNumberKind kind) {
    for (const KindEntry& e : kKinds) {
        if (e.kind == kind) return e;
    }
    throw std::logic_error("unknown daily number kind");
}

QString Head(DailyNumberKind kind, const QDate& day) {
    return DailyNumberPrefix(kind) + day.toString(QStringLiteral("yyyyMMdd"));
}

// The counter of the day's greatest recorded number; 0 when the day has none.
int LastCounter(DailyNumberKind kind, const QDate& day) {
    const QString table = DailyNumberTable(kind);
    Query q(vexmorDMForm->mainADOC,
            QStringLiteral("select max([单据号]) from [%1] where [开单日期]=:kdrq").arg(table));
    q.bindDate(QStringLiteral("kdrq"), day);
    q.open();
    if (q.recordCount() == 0) return 0;
    q.first();
    const Field last = q.field(0);
    // An aggregate select yields a row even when nothing matches, with max as null. The first
    // number of a day therefore comes through here: 0, then "0001".
    if (last.isNull()) return 0;
    const QString text = last.asString();
    if (text.isEmpty()) return 0;
    bool ok = false;
    const int counter = text.mid(kCounterPosition, kCounterLength).toInt(&ok);
    // The sign test is needed because "-001" converts without an error, to -1.
    if (!ok || counter < 0) {
        // Counting on from a number that cannot be read could issue a
        // duplicate; stop instead.
        throw DatabaseError(
            QStringLiteral("[%1] 中的单据号“%2”无法识别，不能生成新的单据号。").arg(table, text));
    }
    return counter;
}

}  // namespace

QString DailyNumberPrefix(DailyNumberKind kind) {
    return QString::fromLatin1(EntryOf(kind).prefix);
}

QString DailyNumberTable(DailyNumberKind kind) { return QString::fromUtf16(EntryOf(kind).table); }

namespace {

QString ExhaustedMessage(DailyNumberKind kind, const QDate& day) {
    return QStringLiteral("%1 的单据号已用完：每种单据每天最多 %2 个，无法再生成新的单据号！")
        .arg(Head(kind, day))
        .arg(kLastCounter);
}

}  // namespace

DailyNumberExhausted::DailyNumberExhausted(DailyNumberKind kind, const QDate& day)
    : std::runtime_error(ExhaustedMessage(kind, day).toStdString()),
      message_(ExhaustedMessage(kind, day)) {}

QString NextDailyNumber(DailyNumberKind kind) { return NextDailyNumber(kind, Today()); }

QString NextDailyNumber(DailyNumberKind kind, const QDate& day) {
    if (!day.isValid()) throw std::invalid_argument("NextDailyNumber needs a valid day");
    const int last = LastCounter(kind, day);
    // The text max finds the greatest counter only while all have four digits: "10000" would sort
    // below "9999" and the count would stick.
    if (last >= kLastCounter) throw DailyNumberExhausted(kind, day);
    return Head(kind, day) +
           QStringLiteral("%1").arg(last + 1, kCounterLength, 10, QLatin1Char('0'));
}

// The day and the number must belong together: LastCounter picks rows by the stored date but reads
// the counter out of the number's text.
void RecordDailyNumber(DailyNumberKind kind, const QDate& day, const QString& number) {
    if (!day.isValid()) throw std::invalid_argument("RecordDailyNumber needs a valid day");
    Query q(vexmorDMForm->mainADOC,
            QStringLiteral("insert into [%1] ([开单日期],[单据号]) values(:kdrq,:djh)")
                .arg(DailyNumberTable(kind)));
    q.bindDate(QStringLiteral("kdrq"), day);
    q.bindText(QStringLiteral("djh"), number);
    q.exec();
}

// Today() is read once here, so the number and its row carry the same date even across midnight.
QString TakeDailyNumber(DailyNumberKind kind) { return TakeDailyNumber(kind, Today()); }

QString TakeDailyNumber(DailyNumberKind kind, const QDate& day) {
    const QString number = NextDailyNumber(kind, day);
    RecordDailyNumber(kind, day, number);
    return number;
}
