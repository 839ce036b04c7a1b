/*
 * Decides how a grid writes and aligns a cell from where its column comes from. GridColumn::of()
 * settles this once per column: it asks the query for the source table and column, looks them up
 * in the fixed lists here and keeps a shape. text() and alignment() then apply the shape row by
 * row, with moneyOnRow() deciding for card balances, whose meaning changes with the row. A
 * computed column has no source table and is judged by its shown name. Table and column names are
 * compared without regard to case.
 */
#include "platform/data/grid_columns.h"

#include <QDateTime>
#include <QHash>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/data/query.h"
#include "platform/data/values.h"

namespace {

// The columns of the club's tables that hold money. Rates, quantities, counts
// and points are REAL or INTEGER too and are not here.
const std::vector<std::pair<QString, QStringList>>& MoneyTables() {
    // Built on the first call and shared by reference afterwards, so it does not depend on the
    // order in which other files set up their globals. A column added here also makes a computed
    // column of the same name count as money, through IsMoneyName().
    static const std::vector<std::pair<QString, QStringList>> tables = {
        {QStringLiteral("交班信息"),
         {QStringLiteral("交接金额"), QStringLiteral("本班收款金额"), QStringLiteral("上交营业款"),
          QStringLiteral("下放营业款"), QStringLiteral("签单金额")}},
        {QStringLiteral("房间类型"),
         {QStringLiteral("最低消费"), QStringLiteral("全天房价"), QStringLiteral("超员费")}},
        {QStringLiteral("钟点计费"),
         {QStringLiteral("单位价格(元)"), QStringLiteral("最高消费"), QStringLiteral("费用1"),
          QStringLiteral("费用2")}},
        {QStringLiteral("消费设置"),
         {QStringLiteral("消费打折金额"), QStringLiteral("消费优惠金额"),
          QStringLiteral("优惠金额")}},
        {QStringLiteral("优惠方案"), {QStringLiteral("消费金额")}},
        {QStringLiteral("商品信息"), {QStringLiteral("单位成本"), QStringLiteral("预设单价")}},
        {QStringLiteral("套票商品"), {QStringLiteral("单价")}},
        {QStringLiteral("计次卡类型"), {QStringLiteral("单次刷卡对应的储值金额")}},
        {QStringLiteral("计次卡信息"), {QStringLiteral("单价")}},
        {QStringLiteral("临时计次卡信息"), {QStringLiteral("单价")}},
        {QStringLiteral("顾客开单"), {QStringLiteral("押金金额"), QStringLiteral("消费金额")}},
        {QStringLiteral("顾客消费"), {QStringLiteral("项目单价"), QStringLiteral("消费金额")}},
        {QStringLiteral("新增消费"), {QStringLiteral("单价"), QStringLiteral("金额")}},
        // The unit price of the service, not the line amount.
        {QStringLiteral("员工提成"), {QStringLiteral("消费金额")}},
        {QStringLiteral("结帐单"),
         {QStringLiteral("押金"), QStringLiteral("消费金额"), QStringLiteral("优惠金额"),
          QStringLiteral("实收金额"), QStringLiteral("签单/抹零"), QStringLiteral("现金"),
          QStringLiteral("储值卡"), QStringLiteral("代金券"), QStringLiteral("银行卡"),
          QStringLiteral("计次卡"), QStringLiteral("微信"), QStringLiteral("支付宝")}},
        {QStringLiteral("结帐清单"), {QStringLiteral("项目单价"), QStringLiteral("应收金额")}},
        {QStringLiteral("临时结帐单"), {QStringLiteral("项目单价"), QStringLiteral("消费金额")}},
        {QStringLiteral("临时计次结帐单"),
         {QStringLiteral("项目单价"), QStringLiteral("折后单价"), QStringLiteral("消费金额")}},
        {QStringLiteral("临时销售单"), {QStringLiteral("单价"), QStringLiteral("金额")}},
        {QStringLiteral("代金券"), {QStringLiteral("票面金额")}},
        // A card balance is money on a stored-value card only (see kCardBalance).
        {QStringLiteral("会员信息"),
         {QStringLiteral("储值卡余额"), QStringLiteral("累计消费金额")}},
        {QStringLiteral("会员充值"),
         {QStringLiteral("本次充值金额"), QStringLiteral("折兑后金额")}},
        {QStringLiteral("会员计次充值"), {QStringLiteral("本次充值金额")}},
        {QStringLiteral("会员转帐"), {QStringLiteral("转帐金额")}},
        {QStringLiteral("单据汇总"),
         {QStringLiteral("应付帐款"), QStringLiteral("已付帐款"), QStringLiteral("应收帐款"),
          QStringLiteral("已收帐款")}},
        {QStringLiteral("单据明细"), {QStringLiteral("单价"), QStringLiteral("金额")}},
        {QStringLiteral("临时货单"), {QStringLiteral("单价"), QStringLiteral("金额")}},
        {QStringLiteral("临时新增货单"), {QStringLiteral("单价"), QStringLiteral("金额")}},
        {QStringLiteral("成本分析"),
         {QStringLiteral("单位成本"), QStringLiteral("平均售价"), QStringLiteral("销售成本"),
          QStringLiteral("销售金额"), QStringLiteral("毛利")}},
        {QStringLiteral("员工提成汇总"), {QStringLiteral("提成金额")}},
        {QStringLiteral("员工提成明细"), {QStringLiteral("消费总额"), QStringLiteral("提成金额")}},
        {QStringLiteral("月营业报表"),
         {QStringLiteral("消费金额"), QStringLiteral("优惠金额"), QStringLiteral("实收金额"),
          QStringLiteral("签单/抹零"), QStringLiteral("现金"), QStringLiteral("储值卡"),
          QStringLiteral("代金券"), QStringLiteral("银行卡"), QStringLiteral("计次卡"),
          QStringLiteral("微信"), QStringLiteral("支付宝")}},
        {QStringLiteral("商品消费汇总"), {QStringLiteral("销售单价"), QStringLiteral("销售金额")}},
        {QStringLiteral("费用收入"), {QStringLiteral("金额")}},
        {QStringLiteral("费用收入汇总"), {QStringLiteral("总金额")}},
        // Text: the amounts written as "0.00", or a profit rate.
        {QStringLiteral("经营情况"),
         {QStringLiteral("发生金额(元)"), QStringLiteral("累计金额(元)")}},
    };
    return tables;
}

// Totals that a select computes under a name no table column has.
const QStringList kComputedMoneyNames = {QStringLiteral("库存总额")};

// The balance of [会员信息] counts money on a stored-value card and visits or
// uses on the other cards, as the row's card type says.
const QString kCardTable = QStringLiteral("会员信息");
const QString kCardBalance = QStringLiteral("储值卡余额");
// Looked up by field name in the dataset, unlike the balance, which is found by its source column.
const QString kCardType = QStringLiteral("会员卡类型");
const QString kStoredValueCard = QStringLiteral("储值卡");

// Date columns that hold a date alone; every other date column holds a
// moment.
const std::vector<std::pair<QString, QString>> kDateAloneColumns = {
    {QStringLiteral("开单帐号"), QStringLiteral("开单日期")},
    {QStringLiteral("结帐单号"), QStringLiteral("开单日期")},
    {QStringLiteral("销售单号"), QStringLiteral("开单日期")},
    {QStringLiteral("进货单号"), QStringLiteral("开单日期")},
    {QStringLiteral("退货单号"), QStringLiteral("开单日期")},
    {QStringLiteral("调拨单号"), QStringLiteral("开单日期")},
    {QStringLiteral("损溢单号"), QStringLiteral("开单日期")},
    {QStringLiteral("技师排班"), QStringLiteral("排班时间")},
    {QStringLiteral("会员信息"), QStringLiteral("生日")},
    {QStringLiteral("会员信息"), QStringLiteral("登记日期")},
    {QStringLiteral("会员信息"), QStringLiteral("有效日期")},
    {QStringLiteral("生日提醒"), QStringLiteral("会员生日")},
    {QStringLiteral("单据汇总"), QStringLiteral("日期")},
    {QStringLiteral("费用收入"), QStringLiteral("日期")},
};

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The first entry with the table's name settles the answer, and a table without an entry holds no
// money. The same column name can therefore be money in one table and a plain value in another.
bool IsMoneyColumn(const QString& table, const QString& column) {
    for (const auto& [name, columns] : MoneyTables()) {
        if (SameName(name, table)) return columns.contains(column, Qt::CaseInsensitive);
    }
    return false;
}

// A date-time in its full stored form; a time of day (on 1899-12-30) and
// text that is no date stay as they are.
QString FullDateTime(const QString& stored) {
    if (dbvalue::isStoredDateTime(stored)) {
        // 1899-12-30 is the day stored with a bare time of day: "1899-12-30 08:05:00" gives
        // "08:05:00", since the date and the space take 11 characters.
        return stored.startsWith(QStringLiteral("1899-12-30")) ? stored.mid(11) : stored;
    }
    // Text in another form that can be read is parsed and written out again, so that the whole
    // column looks alike.
    const QDateTime value = dbvalue::readDateTime(stored);
    if (!value.isValid()) return stored;
    if (value.date() == dbvalue::timeOnlyDay())
        return value.time().toString(QStringLiteral("HH:mm:ss"));
    return value.toString(QString::fromLatin1(dbvalue::kStoredFormat));
}

}  // namespace

QStringList MoneyColumnsOf(const QString& table) {
    for (const auto& [name, columns] : MoneyTables()) {
        if (SameName(name, table)) return columns;
    }
    return {};
}

QStringList TablesWithMoney() {
    QStringList tables;
    for (const auto& entry : MoneyTables()) tables << entry.first;
    return tables;
}

// No table is known here, so the name is sought in the list of every table: "sum(...) as [金额]"
// counts as money because several tables have a money column [金额].
bool IsMoneyName(const QString& name) {
    if (kComputedMoneyNames.contains(name, Qt::CaseInsensitive)) return true;
    for (const auto& entry : MoneyTables()) {
        if (entry.second.contains(name, Qt::CaseInsensitive)) return true;
    }
    return false;
}

bool HoldsDateAlone(const QString& table, const QString& column) {
    // Table and column must both match: [开单日期] is a date alone in the tables listed, but a moment
    // in a table that is not. A computed column comes with an empty table name and matches none.
    for (const auto& [t, c] : kDateAloneColumns) {
        if (SameName(t, table) && SameName(c, column)) return true;
    }
    return false;
}

QString MoneyText(double value) {
    // An infinity or NaN has no cents to round and is written as QString::number writes it.
    if (!std::isfinite(value)) return QString::number(value, 'f', 2);
    // Whole cents, ties to the even one: remainder() takes the nearest whole
    // number with ties to even, whatever the rounding mode.
    double cents = value * 100.0;
    // 12.5 cents less a remainder of 0.5 gives 12, and 37.5 less -0.5 gives 38, so 0.125 shows as
    // "0.12" and 0.375 as "0.38". From 1e17 on a double has no fraction left to round.
    if (std::fabs(cents) < 1e17) cents -= std::remainder(cents, 1.0);
    QString text = QString::number(cents / 100.0, 'f', 2);
    if (text == QStringLiteral("-0.00")) text = QStringLiteral("0.00");
    return text;
}

GridColumn GridColumn::of(const Query& query, int position) {
    GridColumn column;
    column.position_ = position;
    const QString table = query.columnTable(position);
    const QString origin = query.columnOrigin(position);
    const dbvalue::ColumnKind kind = query.columnKind(position);
    const bool computed = table.isEmpty();
    // Money is tested before dates, so a column in the money lists gets two decimals whatever its
    // declared type.
    if (computed ? IsMoneyName(query.fieldName(position)) : IsMoneyColumn(table, origin)) {
        column.shape_ = Shape::Money;
        if (SameName(table, kCardTable) && SameName(origin, kCardBalance)) {
            // fieldIndex() gives -1 when the select leaves out the card type; moneyOnRow() then
            // takes the balance as money on each row.
            column.decidingColumn_ = query.fieldIndex(kCardType);
        }
    } else if (kind == dbvalue::ColumnKind::Expression ||
               (kind == dbvalue::ColumnKind::DateTime && !HoldsDateAlone(table, origin))) {
        // For an expression this is provisional: text() looks at each value and writes a full
        // date-time where one is stored.
        column.shape_ = Shape::FullDateTime;
    }
    return column;
}

bool GridColumn::moneyOnRow(const Query& query, int row) const {
    if (shape_ != Shape::Money) return false;
    if (decidingColumn_ < 0) return true;
    // The row counts the filtered rows, as fieldAt() expects, so the card type is read from the
    // same row as the balance.
    return SameName(query.fieldAt(row, decidingColumn_).asString(), kStoredValueCard);
}

QString GridColumn::text(const Query& query, int row) const {
    const Field field = query.fieldAt(row, position_);
    if (moneyOnRow(query, row)) {
        const QVariant value = field.value();
        const int type = value.typeId();
        // The type of the stored value decides, not the declared one, because SQLite may hold text
        // in a numeric column. A whole number 50 becomes "50.00".
        if (type == QMetaType::LongLong || type == QMetaType::Double) {
            return MoneyText(value.toDouble());
        }
        // Money kept as text: a number in it is shown as money, other text
        // (a profit rate, a blank) as it is.
        bool number = false;
        // "12.5" becomes "12.50". A null gives empty text, which is no number and goes on to
        // asString(); "inf" and "nan" do parse as numbers, hence the finite test.
        const double amount = value.toString().trimmed().toDouble(&number);
        if (number && std::isfinite(amount)) return MoneyText(amount);
        return field.asString();
    }
    if (shape_ == Shape::FullDateTime && !field.isNull()) {
        const QString stored = field.value().toString();
        // A computed column shows a date-time in full only when it holds one.
        if (field.kind() == dbvalue::ColumnKind::Expression && !dbvalue::isStoredDateTime(stored)) {
            return field.asString();
        }
        return FullDateTime(stored);
    }
    return field.asString();
}

QVariant GridColumn::alignment(const Query& query, int row) const {
    // Alignment follows the row, not the column: in a balance column the visits stay at the
    // default beside right-aligned amounts.
    if (!moneyOnRow(query, row)) return {};
    return int(Qt::AlignRight | Qt::AlignVCenter);
}
