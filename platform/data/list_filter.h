#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

// A client-side filter over the rows of an opened query: a tree of conditions
// joined by and/or. Values are plain data, never parsed, so a quote or an
// asterisk typed by the user is just a character.
//
// How a row's value (as stored) meets the condition's value:
// - a null row value fails every condition except notEquals (which it passes)
//   and equals/notEquals with a null value (null equals null);
// - numbers compare as numbers, also with a value given as numeric text;
// - a stored date-time text ("yyyy-mm-dd hh:nn:ss") against a QDate, QTime,
//   QDateTime or date text compares in the stored form, which is time order;
// - any other text compares as text without regard to case;
// - contains looks for the text, without regard to case, in the value as it
//   is shown (numbers without trailing zeros, dates by dbvalue::displayDateTime).
class ListFilter {
  public:
    enum class Op { Equals, NotEquals, Contains, Less, LessOrEqual, Greater, GreaterOrEqual };

    ListFilter() = default;  // empty: lets every row through
    // Text equality is without regard to case, as the database compares.
    static ListFilter equals(const QString& column, const QVariant& value);
    static ListFilter notEquals(const QString& column, const QVariant& value);
    // Text contains the value, without regard to case.
    static ListFilter contains(const QString& column, const QString& text);
    // Numbers compare as numbers, dates as dates, text as text (no case).
    static ListFilter compare(const QString& column, Op op, const QVariant& value);

    // Joining with an empty filter gives the other side.
    ListFilter operator&&(const ListFilter& other) const;
    ListFilter operator||(const ListFilter& other) const;

    bool isEmpty() const { return !root_; }
    // The columns the conditions name, each once.
    QStringList columns() const;

    // Evaluates the filter on one row; `field` yields a column's value by its
    // name (a null value for a column the row does not have).
    using FieldLookup = std::function<QVariant(const QString& column)>;
    bool matches(const FieldLookup& field) const;

    struct Node;

  private:
    explicit ListFilter(std::shared_ptr<const Node> root) : root_(std::move(root)) {}
    std::shared_ptr<const Node> root_;
};
