#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

class Query;

// How every grid shows the columns of its dataset (QueryTableModel), so a new
// grid follows the system's conventions without code of its own:
//  - money with two decimals, right aligned: "50.00", "150.50", "0.00",
//    "-30.00", never in exponent form;
//  - a date-time in full, "yyyy-MM-dd hh:mm:ss", also at midnight; the
//    columns that hold a date alone show the date, time-of-day columns the
//    time, as before;
//  - every other column as Field::asString shows it: rates ([打折比例]),
//    quantities, counts, points, codes and names.
//
// The rule follows the dataset's column to where it comes from: a column
// taken from a table (also under another name, "[押金] as [已收押金]") by
// that table's column; a computed column ("([当前库存]*[单位成本]) as
// [库存总额]", "sum(...) as [金额]") by the name the select gives it.
class GridColumn {
  public:
    static GridColumn of(const Query& query, int position);

    bool holdsMoney() const { return shape_ == Shape::Money; }
    // The cell of a row (0-based among the filtered rows) as the grid shows it.
    QString text(const Query& query, int row) const;
    // Right and vertically centred on a row that shows money; none (the
    // grid's default) otherwise.
    QVariant alignment(const Query& query, int row) const;

  private:
    enum class Shape { AsStored, Money, FullDateTime };
    bool moneyOnRow(const Query& query, int row) const;

    Shape shape_ = Shape::AsStored;
    int position_ = -1;
    // A column that holds money on some rows only: the column of the row that
    // decides (the card type beside a card balance), -1 when none does.
    int decidingColumn_ = -1;
};

// The money columns of a table of the club, in the table's order; empty for
// a table without money.
QStringList MoneyColumnsOf(const QString& table);
// Every table that has money columns.
QStringList TablesWithMoney();
// Whether a computed column of that name holds money: a name that a money
// column has in some table, or a total named as money ([库存总额]).
bool IsMoneyName(const QString& name);
// Whether a date column of a table holds a date alone (a birthday, a document
// date, a day-counter's day).
bool HoldsDateAlone(const QString& table, const QString& column);

// Money as the grids and the money edits show it: two decimals, the cents
// rounded half to even as RoundToCents rounds them, no "-" on zero.
QString MoneyText(double value);
