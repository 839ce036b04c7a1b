/*
 * Builds a tree of conditions and tests rows against it. The factory methods make a leaf each, the
 * && and || operators join two trees under a new node, and matches() walks the tree with a lookup
 * that fetches a row's stored value by column name. For each leaf, evaluate() settles the contains
 * test and the null cases itself and leaves the rest to compareValues(), which picks a number,
 * date or text comparison from the types of both values. Nodes do not change once joined, so
 * filters can share them.
 */
#include "platform/data/list_filter.h"

#include <cmath>
#include <optional>

#include "platform/data/values.h"

// Column, op and value count for a Condition, left and right for And and Or, which need both sides
// set: evaluate() and collectColumns() dereference them without a check.
struct ListFilter::Node {
    enum class Kind { Condition, And, Or };
    Kind kind = Kind::Condition;
    QString column;
    Op op = Op::Equals;
    QVariant value;
    std::shared_ptr<const Node> left;
    std::shared_ptr<const Node> right;
};

namespace {

using Node = ListFilter::Node;
using Op = ListFilter::Op;

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

bool isNumeric(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Bool:
            return true;
        default:
            return false;
    }
}

bool isDateValue(const QVariant& v) {
    const int type = v.typeId();
    return type == QMetaType::QDate || type == QMetaType::QTime || type == QMetaType::QDateTime;
}

// Numeric text is trimmed, so " 12.50 " gives 12.5; text that is not wholly a number gives none,
// and the caller falls back to comparing text.
std::optional<double> numberOf(const QVariant& v) {
    if (isNumeric(v)) return v.toDouble();
    if (v.typeId() != QMetaType::QString) return std::nullopt;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

// The stored date-time form of a value that means a date or a time.
std::optional<QString> dateKeyOf(const QVariant& v) {
    if (isDateValue(v)) {
        const QVariant stored = dbvalue::toStored(v);
        if (isNull(stored)) return std::nullopt;
        return stored.toString();
    }
    if (v.typeId() != QMetaType::QString) return std::nullopt;
    const QDateTime parsed = dbvalue::readDateTime(v.toString());
    if (!parsed.isValid()) return std::nullopt;
    return dbvalue::storeDateTime(parsed);
}

// The value as text for a text comparison.
QString textOf(const QVariant& v) {
    if (isDateValue(v)) return dbvalue::toStored(v).toString();
    return dbvalue::displayText(v, dbvalue::ColumnKind::Plain);
}

int sign(double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

// Numbers that differ only by binary noise (0.1 + 0.2 and 0.3) are equal.
int compareNumbers(double a, double b) {
    // The tolerance grows with the size of the numbers: 1000000 and 1000000.0005 differ by less
    // than 0.001 and are equal, while 1000000.01 is greater. Below 1 it stays at 1e-9.
    const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    if (std::fabs(a - b) <= 1e-9 * scale) return 0;
    return sign(a - b);
}

// <0, 0, >0 as row value against condition value; nullopt when the row
// value is null.
std::optional<int> compareValues(const QVariant& row, const QVariant& wanted) {
    if (isNull(row)) return std::nullopt;
    if (isNumeric(row)) {
        if (const auto n = numberOf(wanted)) return compareNumbers(row.toDouble(), *n);
        return QString::compare(textOf(row), textOf(wanted), Qt::CaseInsensitive);
    }
    if (row.typeId() == QMetaType::QString) {
        const QString text = row.toString();
        // Dates are tried when the row holds a stored date-time or the condition a date; if one
        // side cannot be read as a date, the comparison goes on with numbers or text.
        if (dbvalue::isStoredDateTime(text) || isDateValue(wanted)) {
            const auto a = dateKeyOf(row);
            const auto b = dateKeyOf(wanted);
            if (a && b) return a->compare(*b);
        }
        // Stored text becomes a number only against a numeric condition value. Two texts compare
        // as text, so a stored "12" does not equal the text "12.0".
        if (isNumeric(wanted)) {
            if (const auto n = numberOf(row)) return compareNumbers(*n, wanted.toDouble());
        }
        return QString::compare(text, textOf(wanted), Qt::CaseInsensitive);
    }
    return QString::compare(textOf(row), textOf(wanted), Qt::CaseInsensitive);
}

bool evaluate(const Node& node, const ListFilter::FieldLookup& field) {
    switch (node.kind) {
        case Node::Kind::And:
            return evaluate(*node.left, field) && evaluate(*node.right, field);
        case Node::Kind::Or:
            return evaluate(*node.left, field) || evaluate(*node.right, field);
        case Node::Kind::Condition:
            break;
    }
    const QVariant row = field(node.column);
    // Handled before the comparison because it works on the shown text and not on an order. An
    // empty search text is found in each value that is not null.
    if (node.op == Op::Contains) {
        if (isNull(row)) return false;
        const QString shown = dbvalue::displayText(row, dbvalue::ColumnKind::Expression);
        return shown.contains(node.value.toString(), Qt::CaseInsensitive);
    }
    if (isNull(node.value) && (node.op == Op::Equals || node.op == Op::NotEquals)) {
        return isNull(row) == (node.op == Op::Equals);
    }
    const std::optional<int> order = compareValues(row, node.value);
    // The row value is null here. Unlike in SQL, where NULL <> 5 is not true, a null row passes
    // notEquals with a value.
    if (!order) return node.op == Op::NotEquals;
    switch (node.op) {
        case Op::Equals:
            return *order == 0;
        case Op::NotEquals:
            return *order != 0;
        case Op::Less:
            return *order < 0;
        case Op::LessOrEqual:
            return *order <= 0;
        case Op::Greater:
            return *order > 0;
        case Op::GreaterOrEqual:
            return *order >= 0;
        case Op::Contains:
            break;
    }
    return false;
}

void collectColumns(const Node& node, QStringList& out) {
    if (node.kind == Node::Kind::Condition) {
        // A column used in two conditions, even in different case, is listed once;
        // Query::applyFilter() uses the list to look up each column before testing rows.
        if (!out.contains(node.column, Qt::CaseInsensitive)) out << node.column;
        return;
    }
    collectColumns(*node.left, out);
    collectColumns(*node.right, out);
}

std::shared_ptr<const Node> condition(const QString& column, Op op, const QVariant& value) {
    auto node = std::make_shared<Node>();
    node->column = column;
    node->op = op;
    node->value = value;
    return node;
}

}  // namespace

ListFilter ListFilter::equals(const QString& column, const QVariant& value) {
    return ListFilter(condition(column, Op::Equals, value));
}

ListFilter ListFilter::notEquals(const QString& column, const QVariant& value) {
    return ListFilter(condition(column, Op::NotEquals, value));
}

ListFilter ListFilter::contains(const QString& column, const QString& text) {
    return ListFilter(condition(column, Op::Contains, text));
}

ListFilter ListFilter::compare(const QString& column, Op op, const QVariant& value) {
    return ListFilter(condition(column, op, value));
}

ListFilter ListFilter::operator&&(const ListFilter& other) const {
    // An empty filter alone passes every row, yet it adds nothing to a join: empty || x is x, so
    // conditions can be gathered in a loop that starts from an empty filter.
    if (isEmpty()) return other;
    if (other.isEmpty()) return *this;
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::And;
    node->left = root_;
    node->right = other.root_;
    return ListFilter(node);
}

ListFilter ListFilter::operator||(const ListFilter& other) const {
    if (isEmpty()) return other;
    if (other.isEmpty()) return *this;
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Or;
    node->left = root_;
    node->right = other.root_;
    return ListFilter(node);
}

QStringList ListFilter::columns() const {
    QStringList out;
    if (root_) collectColumns(*root_, out);
    return out;
}

bool ListFilter::matches(const FieldLookup& field) const {
    return !root_ || evaluate(*root_, field);
}
