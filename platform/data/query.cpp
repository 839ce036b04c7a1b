/*
 * Runs one SQL text and, for a select, holds the whole result in memory under a cursor. Values are
 * bound first; open() then finds out whether the select can take a rowid, reads the rows and lets
 * applyFilter() list the ones that pass the filter. The cursor counts places in that visible list,
 * while rows, rowids and edits go by the index of the held row, so the two numberings must not be
 * mixed. Editing gathers values in pending; post() writes them by rowid and reads them back.
 * Moving the cursor posts an open edit, closing drops it.
 */
#include "platform/data/query.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/data/connection.h"
#include "platform/data/database_error.h"
#include "platform/data/select_text.h"
#include "platform/data/sqlite.h"
#include "platform/data/statement.h"

namespace {

// Fields are looked up by name, the one the select shows; writes and rereads go to origin, so a
// column shown under another name still reaches its table column.
struct Column {
    QString name;
    dbvalue::ColumnKind kind = dbvalue::ColumnKind::Plain;
    QString table;   // the table the value comes from; empty for an expression
    QString origin;  // its column there
};

struct TableColumn {
    QString name;
    bool isRowidAlias = false;  // INTEGER PRIMARY KEY: the rowid itself
};

QString withoutBrackets(const QString& name) {
    // Takes off one outer pair: "[单价]" becomes "单价". Result names and looked-up names both pass
    // through here, so fields are found with or without brackets.
    if (name.size() >= 2 && name.startsWith('[') && name.endsWith(']')) {
        return name.mid(1, name.size() - 2);
    }
    return name;
}

// SQLite gives a null pointer for the table and origin of an expression; it becomes the empty
// string by which an expression is recognised.
QString text(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

// The rows of a result in SQLite's own form: numbers as they are, text and
// blobs as bytes side by side in one buffer. A cell becomes a QVariant (and
// its text a QString) only when it is read.
class ResultRows {
  public:
    void reset(int columns) {
        columns_ = columns;
        rowsWithoutColumns_ = 0;
        cells_.clear();
        bytes_.clear();
    }
    int size() const {
        // 12 cells in 4 columns are 3 rows. Without columns there are no cells to divide, so those
        // rows are counted apart.
        return columns_ > 0 ? int(cells_.size() / size_t(columns_)) : rowsWithoutColumns_;
    }
    bool empty() const { return size() == 0; }

    // The current row of a stepped statement, its first `columns_` columns.
    void appendFrom(sqlite3_stmt* statement) {
        for (int i = 0; i < columns_; ++i) {
            Cell cell;
            // The type is asked before the value, because SQLite no longer defines it once a value
            // has been read with a conversion.
            cell.type = sqlite3_column_type(statement, i);
            switch (cell.type) {
                case SQLITE_INTEGER:
                    cell.integer = sqlite3_column_int64(statement, i);
                    break;
                case SQLITE_FLOAT:
                    cell.real = sqlite3_column_double(statement, i);
                    break;
                case SQLITE_TEXT:
                    // SQLite's pointer holds only until the statement moves on, so keep() copies
                    // the bytes.
                    keep(cell, reinterpret_cast<const char*>(sqlite3_column_text(statement, i)),
                         sqlite3_column_bytes(statement, i));
                    break;
                case SQLITE_BLOB:
                    keep(cell, static_cast<const char*>(sqlite3_column_blob(statement, i)),
                         sqlite3_column_bytes(statement, i));
                    break;
                default:
                    cell.type = SQLITE_NULL;
                    break;
            }
            cells_.push_back(cell);
        }
        if (columns_ == 0) ++rowsWithoutColumns_;
    }
    // A row of stored values (null, qint64, double, QString or QByteArray).
    void append(const std::vector<QVariant>& values) {
        for (int i = 0; i < columns_; ++i) {
            cells_.emplace_back();
            set(int(cells_.size()) - 1, i < int(values.size()) ? values[size_t(i)] : QVariant());
        }
        if (columns_ == 0) ++rowsWithoutColumns_;
    }
    // Row `row` of `other`, whose columns are the same.
    void appendCopy(const ResultRows& other, int row) {
        for (int i = 0; i < columns_; ++i) {
            // The copied cell still carries an offset into the other buffer; keep() copies the
            // bytes over and points the cell at their new place.
            Cell cell = other.cells_[size_t(row) * size_t(columns_) + size_t(i)];
            if (cell.type == SQLITE_TEXT || cell.type == SQLITE_BLOB) {
                keep(cell, other.bytes_.data() + cell.offset, cell.size);
            }
            cells_.push_back(cell);
        }
        if (columns_ == 0) ++rowsWithoutColumns_;
    }
    void erase(int row) {
        if (columns_ == 0) {
            --rowsWithoutColumns_;
            return;
        }
        // With 4 columns, row 2 is cells 8 to 11. Its text stays in the byte buffer, unused, until
        // that is cleared.
        const auto first = cells_.begin() + std::ptrdiff_t(row) * columns_;
        cells_.erase(first, first + columns_);
    }

    QVariant value(int row, int column) const {
        const Cell& cell = cells_[size_t(row) * size_t(columns_) + size_t(column)];
        switch (cell.type) {
            case SQLITE_INTEGER:
                return cell.integer;
            case SQLITE_FLOAT:
                return cell.real;
            case SQLITE_TEXT:
                return QString::fromUtf8(bytes_.data() + cell.offset, cell.size);
            case SQLITE_BLOB:
                return QByteArray(bytes_.data() + cell.offset, cell.size);
            default:
                return {};
        }
    }
    void setValue(int row, int column, const QVariant& stored) {
        set(row * columns_ + column, stored);
    }

  private:
    // The type says which union member counts: integer or real for numbers, offset for text and
    // blobs. An offset stays right when the byte buffer grows and moves, which a pointer would
    // not.
    struct Cell {
        int type = SQLITE_NULL;
        int size = 0;  // bytes of text or blob
        union {
            qint64 integer = 0;
            double real;
            qint64 offset;  // where its bytes start
        };
    };

    void keep(Cell& cell, const char* data, int size) {
        cell.offset = qint64(bytes_.size());
        cell.size = size;
        // A zero-length blob can come with a null pointer, so nothing is appended then. The cell
        // keeps its type and so stays apart from null.
        if (size > 0) bytes_.append(data, size_t(size));
    }
    // New bytes go to the end of the buffer and the old ones are left behind, so it grows with
    // each edited text until reset().
    void set(int index, const QVariant& stored) {
        Cell& cell = cells_[size_t(index)];
        cell = Cell();
        if (!stored.isValid() || stored.isNull()) return;
        switch (stored.typeId()) {
            case QMetaType::LongLong:
            case QMetaType::Int:
                cell.type = SQLITE_INTEGER;
                cell.integer = stored.toLongLong();
                break;
            case QMetaType::Double:
                cell.type = SQLITE_FLOAT;
                cell.real = stored.toDouble();
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = stored.toByteArray();
                cell.type = SQLITE_BLOB;
                keep(cell, bytes.constData(), int(bytes.size()));
                break;
            }
            default: {
                const QByteArray utf8 = stored.toString().toUtf8();
                cell.type = SQLITE_TEXT;
                keep(cell, utf8.constData(), int(utf8.size()));
                break;
            }
        }
    }

    int columns_ = 0;
    int rowsWithoutColumns_ = 0;
    std::vector<Cell> cells_;
    std::string bytes_;
};

}  // namespace

// Holds what depends on the SQL text: parameters, run plan, rows, cursor and the edit. setSql()
// drops it as a whole by putting a new State in place.
struct Query::State {
    // Parameters of the text, learnt once per text: SQLite's names (prefix
    // kept), the slot of each (names that differ only in case or prefix share
    // one), and the values bound to the slots, in the stored form.
    bool parametersKnown = false;
    QStringList parameters;
    std::vector<int> slotOfParameter;  // -1 for a parameter without a name
    QStringList slotKeys;
    std::vector<QVariant> boundValues;
    // Tells a slot bound to null from one that was never bound; bindAll() refuses the second.
    std::vector<bool> isBound;
    // The caller's spellings of a name already resolved to its slot.
    QHash<QString, int> slotByName;

    // How the text runs: as given, or with the rowid of its table appended
    // so that rows can be edited.
    bool planned = false;
    QString runSql;
    bool editable = false;
    QString table;
    bool tableColumnsKnown = false;
    std::vector<TableColumn> tableColumns;

    // Rows kept by closeKeepingRows(), and the file they were read from.
    bool rowsKept = false;
    quint64 readGeneration = 0;

    // The rows held and the cursor over the visible (filtered) ones.
    std::vector<Column> columns;
    // Field names already resolved to their column for this result.
    QHash<QString, int> columnByName;
    ResultRows rows;
    // One per held row, in the same order, when the select is editable; empty otherwise. Code that
    // adds or removes a row must change both lists.
    std::vector<qint64> rowids;
    // Indexes into the held rows, ascending. The cursor pos is a place in this list, not in rows.
    std::vector<int> visible;
    int pos = -1;
    // The end flags are not derived from pos: after next() fails on the last row, eof is true
    // while pos still stands on that row.
    bool eof = true;
    bool bof = true;

    // The edit in progress: column index and new stored value.
    bool editing = false;
    std::vector<std::pair<int, QVariant>> pending;

    const std::vector<TableColumn>& columnsOfTable(Connection& connection) {
        if (!tableColumnsKnown) {
            QString quoted = table;
            // The name stands inside single quotes, where a quote is written twice: o'k becomes
            // o''k.
            quoted.replace('\'', QStringLiteral("''"));
            Statement info(connection, QStringLiteral("PRAGMA table_info('%1')").arg(quoted));
            std::vector<TableColumn> found;
            std::vector<QString> types;
            int keyColumns = 0;
            while (info.step()) {
                TableColumn c;
                // table_info gives the name in column 1, the declared type in 2 and the place in
                // the primary key in 5, which is 0 outside the key.
                c.name = info.value(1).toString();
                const bool key = info.value(5).toLongLong() > 0;
                keyColumns += key ? 1 : 0;
                c.isRowidAlias = key && info.value(2).toString().compare(QLatin1String("INTEGER"),
                                                                         Qt::CaseInsensitive) == 0;
                found.push_back(c);
            }
            // Two or more key columns form a composite key, and then none of them stands for the
            // rowid, whatever its type.
            if (keyColumns != 1) {
                for (TableColumn& c : found) c.isRowidAlias = false;
            }
            tableColumns = std::move(found);
            tableColumnsKnown = true;
        }
        return tableColumns;
    }
};

// ---------------------------------------------------------------------------
// Field

Field::Field(QString name, QVariant value, bool isDateColumn)
    : name_(std::move(name)),
      value_(std::move(value)),
      kind_(isDateColumn ? dbvalue::ColumnKind::DateTime : dbvalue::ColumnKind::Plain) {}

Field::Field(QString name, QVariant value, dbvalue::ColumnKind kind)
    : name_(std::move(name)), value_(std::move(value)), kind_(kind) {}

bool Field::isNull() const { return !value_.isValid() || value_.isNull(); }

QString Field::asString() const { return dbvalue::displayText(value_, kind_); }

// Null and blank text count as 0, " 12.5 " as 12.5; text such as "12x" throws rather than passing
// for a number.
double Field::asDouble() const {
    if (isNull()) return 0;
    switch (value_.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Double:
        case QMetaType::Bool:
            return value_.toDouble();
        default:
            break;
    }
    const QString t = value_.toString().trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok) {
        throw DatabaseError(
            QStringLiteral("The field %1 holds \"%2\", which is not a number.").arg(name_, t));
    }
    return d;
}

qint64 Field::asInt() const {
    if (isNull()) return 0;
    if (value_.typeId() == QMetaType::LongLong || value_.typeId() == QMetaType::Int) {
        return value_.toLongLong();
    }
    if (value_.typeId() == QMetaType::QString) {
        bool ok = false;
        // Whole-number text is read directly, since a double cannot hold every integer above 2^53.
        const qint64 whole = value_.toString().trimmed().toLongLong(&ok);
        if (ok) return whole;
    }
    // Rounds to the nearest whole number, ties to the even one in the default rounding mode: 2.5
    // gives 2 and 3.5 gives 4.
    return qint64(std::nearbyint(asDouble()));
}

bool Field::asBool() const {
    if (isNull()) return false;
    if (value_.typeId() == QMetaType::QString) {
        // The words are tried first, since asDouble() would throw on them. Other text must be a
        // number or blank; blank is false.
        const QString t = value_.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    }
    return asDouble() != 0;
}

QDateTime Field::asDateTime() const {
    // Dates are stored as text, so a number or a null gives an invalid result, which asDate() and
    // asTime() turn into a null date or time.
    if (value_.typeId() != QMetaType::QString) return {};
    return dbvalue::readDateTime(value_.toString());
}

QDate Field::asDate() const {
    const QDateTime v = asDateTime();
    return v.isValid() ? v.date() : QDate();
}

QTime Field::asTime() const {
    const QDateTime v = asDateTime();
    return v.isValid() ? v.time() : QTime();
}

// ---------------------------------------------------------------------------
// Query: text and parameters

Query::Query(Connection& connection, const QString& sql)
    : connection_(&connection), sql_(sql), state_(std::make_unique<State>()) {
    // The connection keeps this object's address until the destructor removes it, through the same
    // pointer; the connection must therefore outlive the query.
    connection_->queries_.insert(this);
}

Query::~Query() { connection_->queries_.remove(this); }

void Query::setSql(const QString& sql) {
    // Drops an edit in progress without posting it. Bound values, run plan and filter go too,
    // since they belong to the old text.
    close();
    sql_ = sql;
    state_ = std::make_unique<State>();
    filter_ = {};
}

QString Query::parameterKey(const QString& name) const {
    // ":Id", "@id" and " ID " give the same key "id", so callers may write a name with or without
    // a prefix and in either case.
    QString key = name.trimmed();
    if (!key.isEmpty() && (key[0] == ':' || key[0] == '@' || key[0] == '$')) key.remove(0, 1);
    return key.toLower();
}

void Query::describeParameters() const {
    if (state_->parametersKnown) return;
    Statement statement(*connection_, sql_);
    learnParameters(statement);
}

// For "a=:Id or b=@id or c=:n" the slots are id and n, and the parameters map to 0, 0 and 1, so
// one bind() call serves both spellings of id.
void Query::learnParameters(const Statement& statement) const {
    State& s = *state_;
    s.parameters.clear();
    s.slotOfParameter.clear();
    s.slotKeys.clear();
    for (int i = 1; i <= statement.parameterCount(); ++i) {
        const QString name = statement.parameterName(i);
        s.parameters << name;
        if (name.isEmpty()) {
            s.slotOfParameter.push_back(-1);
            continue;
        }
        const QString key = parameterKey(name);
        int slot = int(s.slotKeys.indexOf(key));
        if (slot < 0) {
            slot = int(s.slotKeys.size());
            s.slotKeys << key;
        }
        s.slotOfParameter.push_back(slot);
    }
    s.boundValues.assign(size_t(s.slotKeys.size()), QVariant());
    s.isBound.assign(size_t(s.slotKeys.size()), false);
    s.slotByName.clear();
    s.parametersKnown = true;
}

QStringList Query::parameterNames() const {
    describeParameters();
    QStringList names;
    for (const QString& p : state_->parameters) {
        names << (p.isEmpty() ? p : p.mid(1));  // SQLite keeps the prefix
    }
    return names;
}

// The bind methods end here with a value in stored form. On an open query the rows stay as they
// are; the new value counts from the next open() or exec().
void Query::setBinding(const QString& name, const QVariant& stored) {
    if (state_->rowsKept) close();  // they were read with the values bound before
    describeParameters();
    State& s = *state_;
    int slot = s.slotByName.value(name, -1);
    if (slot < 0) {
        const QString key = parameterKey(name);
        slot = int(s.slotKeys.indexOf(key));
        if (slot < 0) {
            throw DatabaseError(QStringLiteral("The statement has no parameter :%1.").arg(key),
                                sql_);
        }
        s.slotByName.insert(name, slot);
    }
    s.boundValues[size_t(slot)] = stored;
    s.isBound[size_t(slot)] = true;
}

void Query::bind(const QString& name, const QVariant& value) {
    setBinding(name, dbvalue::toStored(value));
}
void Query::bindText(const QString& name, const QString& value) {
    // A null QString is passed on as empty text; bindNull() is the call for a null.
    setBinding(name, value.isNull() ? QString("") : value);
}
void Query::bindInt(const QString& name, qint64 value) { setBinding(name, value); }
void Query::bindDouble(const QString& name, double value) { bind(name, value); }
void Query::bindBool(const QString& name, bool value) { bind(name, value); }
void Query::bindDate(const QString& name, const QDate& value) { bind(name, value); }
void Query::bindTime(const QString& name, const QTime& value) { bind(name, value); }
void Query::bindDateTime(const QString& name, const QDateTime& value) { bind(name, value); }
void Query::bindNull(const QString& name) { setBinding(name, QVariant()); }
void Query::clearBindings() {
    if (state_->rowsKept) close();
    // The slots stay known but count as unbound, so the next run throws until each has a value
    // again.
    std::fill(state_->isBound.begin(), state_->isBound.end(), false);
    std::fill(state_->boundValues.begin(), state_->boundValues.end(), QVariant());
}

// Binds every parameter of the statement (the query's text, or the same text
// with the rowid added to its columns) from the values bound to its slots.
void Query::bindAll(Statement& statement) const {
    if (!state_->parametersKnown) learnParameters(statement);
    const State& s = *state_;
    const int count = statement.parameterCount();
    for (int i = 1; i <= count; ++i) {
        const int slot = i <= int(s.slotOfParameter.size()) ? s.slotOfParameter[size_t(i - 1)] : -1;
        if (slot < 0) {
            throw DatabaseError(QStringLiteral("The statement has a parameter without a name."),
                                statement.shownSql());
        }
        if (!s.isBound[size_t(slot)]) {
            throw DatabaseError(
                QStringLiteral("No value given for the parameter %1.").arg(s.parameters[i - 1]),
                statement.shownSql());
        }
        statement.bind(i, s.boundValues[size_t(slot)]);
    }
}

// ---------------------------------------------------------------------------
// Query: running

void Query::prepare() {
    Statement statement(*connection_, sql_);
    if (!state_->parametersKnown) learnParameters(statement);
}

// Runs the text as given, never the form with the rowid, after closing a result still held. post()
// reads what run() returns as the number of rows changed.
int Query::exec() {
    close();
    Statement statement(*connection_, sql_);
    bindAll(statement);
    return statement.run();
}

// Works in two steps: on the first call for a text it finds out whether the rowid can be appended,
// then on each call it binds, reads every row and puts the cursor on the first visible one. An
// edit in progress is dropped by close(); refresh() posts it first.
void Query::open() {
    close();
    State& s = *state_;
    if (!s.planned) {
        // A select whose every column comes straight from one table can be
        // edited: it runs with that table's rowid appended as a last column.
        Statement probe(*connection_, sql_);
        const int count = probe.columnCount();
        QString table;
        bool single = count > 0;
        for (int i = 0; i < count && single; ++i) {
            const QString t = text(sqlite3_column_table_name(probe.handle(), i));
            const QString database = text(sqlite3_column_database_name(probe.handle(), i));
            // An expression has no table and a temporary or attached one is not in "main"; either
            // ends the check, as does a second table. "select [单价], [数量]*2" stops at its second
            // column.
            if (t.isEmpty() || database != QLatin1String("main") ||
                (!table.isEmpty() && t.compare(table, Qt::CaseInsensitive) != 0)) {
                single = false;
            }
            table = t;
        }
        s.runSql = sql_;
        s.editable = false;
        const int from = single ? selecttext::columnListEnd(sql_) : -1;
        if (from > 0) {
            // The table may be named through an alias in FROM; then only the
            // bare rowid reaches it.
            for (const QString& rowid :
                 {quoteIdentifier(table) + QStringLiteral(".rowid"), QStringLiteral("rowid")}) {
                const QString rewritten = sql_.left(from) + QStringLiteral(", ") + rowid +
                                          QStringLiteral(" ") + sql_.mid(from);
                try {
                    Statement check(*connection_, rewritten);
                    // The trial shows that SQLite accepts the text and that exactly one column was
                    // added: 3 columns must become 4. If it throws, the next spelling of the rowid
                    // is tried.
                    if (check.columnCount() == count + 1) {
                        s.runSql = rewritten;
                        s.editable = true;
                        s.table = table;
                        break;
                    }
                } catch (const DatabaseError&) {
                    // Not a shape that takes the rowid: the select runs as written.
                }
            }
        }
        s.planned = true;
    }

    Statement statement(*connection_, s.runSql, sql_);
    bindAll(statement);
    const int count = statement.columnCount() - (s.editable ? 1 : 0);
    s.columns.clear();
    for (int i = 0; i < count; ++i) {
        Column c;
        c.name = withoutBrackets(statement.columnName(i));
        c.kind = dbvalue::kindOfDeclaredType(sqlite3_column_decltype(statement.handle(), i));
        c.table = text(sqlite3_column_table_name(statement.handle(), i));
        c.origin = text(sqlite3_column_origin_name(statement.handle(), i));
        s.columns.push_back(c);
    }
    s.columnByName.clear();
    s.rows.reset(count);
    s.rowids.clear();
    while (statement.step()) {
        s.rows.appendFrom(statement.handle());
        // Counting from 0, count is the index of the appended rowid. It is pushed together with
        // the row to keep both lists in step.
        if (s.editable) s.rowids.push_back(sqlite3_column_int64(statement.handle(), count));
    }
    // reopenKeptRows() compares this with the connection's number at that time and drops the rows
    // if it has changed.
    s.readGeneration = connection_->generation_;
    showRowsHeld();
}

void Query::showRowsHeld() {
    open_ = true;
    try {
        // Throws when the filter names a column the result does not have; the query is then closed
        // instead of left open without a valid row list.
        applyFilter();
    } catch (const DatabaseError&) {
        close();
        throw;
    }
}

void Query::close() {
    cancel();
    open_ = false;
    state_->rowsKept = false;
    // The columns stay, so field names can still be asked after closing. Parameters, bound values,
    // plan and filter stay too, ready for the next open().
    state_->rows.reset(int(state_->columns.size()));
    state_->rowids.clear();
    state_->visible.clear();
    state_->pos = -1;
    state_->eof = state_->bof = true;
}

void Query::refresh() {
    // The record number is taken before open() resets the cursor, and restored by number, not by
    // row: from record 8 with 5 rows left it goes to 5. Posting first lets the new read include
    // the edit.
    const int at = open_ ? recNo() : 0;
    postPending();
    open();
    if (at > 0 && recordCount() > 0) moveTo(std::min(at, recordCount()));
}

void Query::closeKeepingRows() {
    if (!open_) return;
    cancel();
    open_ = false;
    State& s = *state_;
    // A result without rowids is not kept, because rereadRows() could not bring it up to date.
    s.rowsKept = s.editable;
    if (!s.rowsKept) {
        close();
        return;
    }
    s.visible.clear();
    s.pos = -1;
    s.eof = s.bof = true;
}

bool Query::reopenKeptRows() {
    if (open_) return true;
    State& s = *state_;
    // True means the rows are shown as they were read, without a new select; changes since then
    // need rereadRows(). On false the rows are gone and the caller has to use open().
    if (!s.rowsKept || !connection_->isOpen() || s.readGeneration != connection_->generation_) {
        close();
        return false;
    }
    s.rowsKept = false;
    showRowsHeld();
    return true;
}

void Query::rereadRows(std::vector<RowPlace> rows) {
    // Each RowPlace names a row by rowid and the place it gets among the held rows, not the
    // visible ones. Named rows are taken out, read again from the table and put back at their
    // place; a negative place leaves them out. The cursor ends on the first visible row.
    requireEditable();
    postPending();
    State& s = *state_;
    const int columns = int(s.columns.size());
    // putFreshRows() needs the places in ascending order. The stable sort keeps the caller's order
    // for rows given the same place.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const RowPlace& a, const RowPlace& b) { return a.position < b.position; });
    QSet<qint64> named;
    for (const RowPlace& r : rows) named.insert(r.rowid);

    // The rows as the table holds them now, in the order they are put in.
    QStringList quoted;
    for (const Column& c : s.columns) quoted << quoteIdentifier(c.origin);
    const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?")
                               .arg(quoted.join(','), quoteIdentifier(s.table));
    ResultRows fresh;
    fresh.reset(columns);
    std::vector<std::pair<int, qint64>> freshPlaces;  // position and rowid of each fresh row
    QSet<qint64> placed;
    for (const RowPlace& r : rows) {
        if (r.position < 0 || placed.contains(r.rowid)) continue;
        placed.insert(r.rowid);
        Statement reread(*connection_, select);
        reread.bind(1, r.rowid);
        // A row no longer in the table is not put back, which is how a deletion reaches the held
        // rows.
        if (!reread.step()) continue;
        fresh.appendFrom(reread.handle());
        freshPlaces.emplace_back(r.position, r.rowid);
    }

    // One pass: the rows held that were not named, with the fresh ones put in.
    ResultRows merged;
    merged.reset(columns);
    std::vector<qint64> rowids;
    rowids.reserve(s.rowids.size() + freshPlaces.size());
    // A fresh row goes in once the rows before its place are in.
    size_t next = 0;
    // A place counts the rows already merged. Take held rowids 10, 20, 30 with 20 moved to place
    // 2: 10 and 30 go in first, as 2 is more than the 0 and 1 rows merged before them, then 20
    // follows.
    auto putFreshRows = [&](bool all) {
        while (next < freshPlaces.size() &&
               (all || freshPlaces[next].first <= int(rowids.size()))) {
            merged.appendCopy(fresh, int(next));
            rowids.push_back(freshPlaces[next].second);
            ++next;
        }
    };
    for (int i = 0; i < s.rows.size(); ++i) {
        if (named.contains(s.rowids[size_t(i)])) continue;
        putFreshRows(false);
        merged.appendCopy(s.rows, i);
        rowids.push_back(s.rowids[size_t(i)]);
    }
    putFreshRows(true);
    s.rows = std::move(merged);
    s.rowids = std::move(rowids);
    applyFilter();
}

// ---------------------------------------------------------------------------
// Query: cursor

void Query::requireOpen() const {
    if (!open_) throw DatabaseError(QStringLiteral("The query is not open."), sql_);
}

int Query::recordCount() const { return open_ ? int(state_->visible.size()) : 0; }
// A closed query reports both ends, so a loop that runs until eof() stops at once.
bool Query::eof() const { return !open_ || state_->eof; }
bool Query::bof() const { return !open_ || state_->bof; }

void Query::first() {
    requireOpen();
    postPending();
    State& s = *state_;
    s.pos = s.visible.empty() ? -1 : 0;
    s.bof = true;
    s.eof = s.visible.empty();
}

void Query::next() {
    requireOpen();
    postPending();
    State& s = *state_;
    if (s.visible.empty()) return;
    // On the last row next() does not move: with 3 rows, from the third one pos stays at 2 and eof
    // turns true. After a loop the last row is still the current one.
    if (s.pos + 1 < int(s.visible.size())) {
        ++s.pos;
        s.eof = false;
    } else {
        s.eof = true;
    }
    s.bof = false;
}

void Query::prior() {
    requireOpen();
    postPending();
    State& s = *state_;
    if (s.visible.empty()) return;
    if (s.pos > 0) {
        --s.pos;
        s.bof = false;
    } else {
        s.bof = true;
    }
    s.eof = false;
}

void Query::last() {
    requireOpen();
    postPending();
    State& s = *state_;
    s.pos = int(s.visible.size()) - 1;
    // A loop that tests eof() therefore does nothing after last(); walking backwards tests bof().
    s.eof = true;  // as a dataset reports after Last
    s.bof = s.visible.empty();
}

int Query::recNo() const { return open_ ? state_->pos + 1 : 0; }

void Query::moveTo(int recNo) {
    requireOpen();
    postPending();
    State& s = *state_;
    const int count = int(s.visible.size());
    if (count == 0) return;
    // Of 5 rows, moveTo(0) lands on the first with bof set and moveTo(9) on the last with eof set.
    s.pos = std::clamp(recNo, 1, count) - 1;
    s.bof = recNo < 1;
    s.eof = recNo > count;
}

int Query::currentRow() const {
    const State& s = *state_;
    if (!open_ || s.pos < 0 || s.pos >= int(s.visible.size())) return -1;
    // Turns the place in the filtered list into the index of the held row: with visible rows {1,
    // 4} and pos 1 it is 4.
    return s.visible[s.pos];
}

// ---------------------------------------------------------------------------
// Query: fields

int Query::fieldCount() const { return int(state_->columns.size()); }

QStringList Query::fieldNames() const {
    QStringList names;
    for (const Column& c : state_->columns) names << c.name;
    return names;
}

QString Query::fieldName(int position) const {
    if (position < 0 || position >= int(state_->columns.size())) return {};
    return state_->columns[position].name;
}

int Query::fieldIndex(const QString& name) const {
    // Windows read fields by name row after row: each spelling is resolved
    // once per result, then found by its hash.
    const auto known = state_->columnByName.constFind(name);
    if (known != state_->columnByName.constEnd()) return known.value();
    const QString wanted = withoutBrackets(name.trimmed());
    const auto& columns = state_->columns;
    // With two columns of the same name the first one wins. A name not found is cached too, as -1.
    int found = -1;
    for (int i = 0; i < int(columns.size()) && found < 0; ++i) {
        if (columns[i].name.compare(wanted, Qt::CaseInsensitive) == 0) found = i;
    }
    state_->columnByName.insert(name, found);
    return found;
}

Field Query::field(const QString& name) const {
    requireOpen();
    const int index = fieldIndex(name);
    if (index < 0) {
        throw DatabaseError(QStringLiteral("The query has no field %1.").arg(name), sql_);
    }
    return field(index);
}

Field Query::field(int position) const {
    requireOpen();
    const State& s = *state_;
    if (position < 0 || position >= int(s.columns.size())) {
        throw DatabaseError(QStringLiteral("The query has no field at position %1.").arg(position),
                            sql_);
    }
    const Column& c = s.columns[position];
    const int row = currentRow();
    // Without a current row, as in an empty result, a field reads as null instead of throwing;
    // fieldAt() throws for a row out of range.
    if (row < 0) return Field(c.name, QVariant(), c.kind);
    if (s.editing) {
        for (const auto& [column, value] : s.pending) {
            if (column == position) return Field(c.name, value, c.kind);
        }
    }
    return Field(c.name, s.rows.value(row, position), c.kind);
}

Field Query::fieldAt(int row, int position) const {
    requireOpen();
    const State& s = *state_;
    if (row < 0 || row >= int(s.visible.size())) {
        throw DatabaseError(QStringLiteral("The query has no row %1.").arg(row + 1), sql_);
    }
    if (position < 0 || position >= int(s.columns.size())) {
        throw DatabaseError(QStringLiteral("The query has no field at position %1.").arg(position),
                            sql_);
    }
    const Column& c = s.columns[position];
    const int index = s.visible[row];
    if (s.editing && index == currentRow()) {
        for (const auto& [column, value] : s.pending) {
            if (column == position) return Field(c.name, value, c.kind);
        }
    }
    return Field(c.name, s.rows.value(index, position), c.kind);
}

dbvalue::ColumnKind Query::columnKind(int position) const {
    if (position < 0 || position >= int(state_->columns.size())) {
        return dbvalue::ColumnKind::Plain;
    }
    return state_->columns[position].kind;
}

QString Query::columnTable(int position) const {
    if (position < 0 || position >= int(state_->columns.size())) return {};
    return state_->columns[position].table;
}

QString Query::columnOrigin(int position) const {
    if (position < 0 || position >= int(state_->columns.size())) return {};
    return state_->columns[position].origin;
}

bool Query::isDateColumn(int position) const {
    const dbvalue::ColumnKind kind = columnKind(position);
    return kind == dbvalue::ColumnKind::DateTime || kind == dbvalue::ColumnKind::TimeOfDay;
}

// ---------------------------------------------------------------------------
// Query: filter

void Query::setFilter(const ListFilter& filter) {
    const ListFilter previous = filter_;
    filter_ = filter;
    if (!open_) return;
    postPending();
    try {
        applyFilter();
    } catch (const DatabaseError&) {
        filter_ = previous;
        // Goes back to the earlier filter, so that the visible list and the filter agree when the
        // error reaches the caller; the cursor is then on the first visible row.
        applyFilter();
        throw;
    }
}

void Query::clearFilter() { setFilter(ListFilter()); }

void Query::applyFilter() {
    State& s = *state_;
    // Built apart and moved in at the end, so an unknown column throws before the old list is
    // touched.
    std::vector<int> visible;
    if (filter_.isEmpty()) {
        visible.resize(size_t(s.rows.size()));
        for (int i = 0; i < s.rows.size(); ++i) visible[size_t(i)] = i;
    } else {
        QHash<QString, int> index;
        for (const QString& column : filter_.columns()) {
            const int at = fieldIndex(column);
            // Checked before testing rows: the lookup below would give null for an unknown column
            // and quietly drop rows.
            if (at < 0) {
                throw DatabaseError(
                    QStringLiteral("The filter names the field %1, which the query does not have.")
                        .arg(column),
                    sql_);
            }
            // Lower-case keys let conditions that spell one column differently share its position;
            // columns() lists just the first spelling.
            index.insert(column.toLower(), at);
        }
        for (int i = 0; i < s.rows.size(); ++i) {
            const bool keep = filter_.matches([&](const QString& column) {
                const int at = index.value(column.toLower(), -1);
                return at < 0 ? QVariant() : s.rows.value(i, at);
            });
            if (keep) visible.push_back(i);
        }
    }
    s.visible = std::move(visible);
    s.pos = s.visible.empty() ? -1 : 0;
    s.bof = true;
    s.eof = s.visible.empty();
}

// ---------------------------------------------------------------------------
// Query: editing

bool Query::isEditable() const { return open_ && state_->editable; }

QString Query::editTable() const { return isEditable() ? state_->table : QString(); }

bool Query::isEditing() const { return state_->editing; }

void Query::requireEditable() const {
    requireOpen();
    if (!state_->editable) {
        throw DatabaseError(
            QStringLiteral("The query cannot be edited: its columns do not all come from one "
                           "table."),
            sql_);
    }
}

void Query::edit() {
    requireEditable();
    if (currentRow() < 0) throw DatabaseError(QStringLiteral("There is no row to edit."), sql_);
    if (!state_->editing) {
        state_->editing = true;
        state_->pending.clear();
    }
}

void Query::setField(const QString& name, const QVariant& value) {
    requireEditable();
    if (!state_->editing) {
        throw DatabaseError(
            QStringLiteral("The field %1 is set while the query is not being edited.").arg(name),
            sql_);
    }
    const int index = fieldIndex(name);
    if (index < 0) {
        throw DatabaseError(QStringLiteral("The query has no field %1.").arg(name), sql_);
    }
    const QVariant stored = dbvalue::toStored(value);
    for (auto& [column, pending] : state_->pending) {
        if (column == index) {
            pending = stored;
            return;
        }
    }
    state_->pending.emplace_back(index, stored);
}

void Query::cancel() {
    state_->editing = false;
    state_->pending.clear();
}

void Query::postPending() {
    if (state_->editing) post();
}

void Query::post() {
    // Writes the pending values to the table by rowid, then reads them back into the held row. If
    // the UPDATE itself throws, the edit stays in progress with its values. The row keeps its
    // place in the visible list even when it no longer passes the filter.
    State& s = *state_;
    if (!s.editing) return;
    if (s.pending.empty()) {
        cancel();
        return;
    }
    const int row = currentRow();
    const qint64 rowid = s.rowids[row];
    // One assignment per table column, the last value set winning.
    QStringList origins;
    std::vector<QVariant> values;
    for (const auto& [column, value] : s.pending) {
        const QString& origin = s.columns[column].origin;
        const int at = int(origins.indexOf(origin));
        if (at >= 0) {
            values[at] = value;
        } else {
            origins << origin;
            values.push_back(value);
        }
    }
    QStringList assignments;
    for (const QString& origin : origins)
        assignments << quoteIdentifier(origin) + QStringLiteral("=?");
    const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?")
                               .arg(quoteIdentifier(s.table), assignments.join(','));
    // Changing the integer key changes the rowid the row is found by.
    qint64 newRowid = rowid;
    for (const TableColumn& t : s.columnsOfTable(*connection_)) {
        if (!t.isRowidAlias) continue;
        for (int i = 0; i < int(origins.size()); ++i) {
            // Row 7 given key 12 is updated where the rowid is 7 but reread and kept under 12.
            if (origins[i].compare(t.name, Qt::CaseInsensitive) == 0 && !values[i].isNull()) {
                newRowid = values[i].toLongLong();
            }
        }
    }
    {
        Statement statement(*connection_, update);
        for (int i = 0; i < int(values.size()); ++i) statement.bind(i + 1, values[i]);
        statement.bind(int(values.size()) + 1, rowid);
        // No row changed means it has left the table meanwhile; the edit is dropped, as it has
        // nowhere to go.
        if (statement.run() == 0) {
            cancel();
            throw DatabaseError(QStringLiteral("The row to update is no longer in the table."),
                                update);
        }
    }
    // Reread what was written, as the table's types stored it.
    QStringList quoted;
    for (const QString& origin : origins) quoted << quoteIdentifier(origin);
    Statement reread(*connection_, QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?")
                                       .arg(quoted.join(','), quoteIdentifier(s.table)));
    reread.bind(1, newRowid);
    if (reread.step()) {
        for (int i = 0; i < int(origins.size()); ++i) {
            const QVariant stored = reread.value(i);
            for (int c = 0; c < int(s.columns.size()); ++c) {
                // A table column shown twice is updated in both places. Columns that were not set
                // keep their held values, even if a trigger changed them.
                if (s.columns[c].origin.compare(origins[i], Qt::CaseInsensitive) == 0) {
                    s.rows.setValue(row, c, stored);
                }
            }
        }
    }
    s.rowids[row] = newRowid;
    cancel();
}

void Query::insertAndShow(const QStringList& columns, const std::vector<QVariant>& values) {
    State& s = *state_;
    QString insert;
    // SQLite takes no INSERT with an empty column list, so a row without values needs this form.
    if (columns.isEmpty()) {
        insert = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(s.table));
    } else {
        QStringList names;
        QStringList marks;
        for (const QString& c : columns) {
            names << quoteIdentifier(c);
            marks << QStringLiteral("?");
        }
        insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(quoteIdentifier(s.table), names.join(','), marks.join(','));
    }
    {
        Statement statement(*connection_, insert);
        for (int i = 0; i < int(values.size()); ++i) {
            statement.bind(i + 1, dbvalue::toStored(values[i]));
        }
        statement.run();
    }
    // Taken right after the insert, as a later insert on this connection would replace it.
    const qint64 rowid = sqlite3_last_insert_rowid(connection_->handle());

    // The new row as the select shows it: defaults and stored types included.
    QStringList quoted;
    for (const Column& c : s.columns) quoted << quoteIdentifier(c.origin);
    std::vector<QVariant> row(s.columns.size());
    Statement reread(*connection_, QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?")
                                       .arg(quoted.join(','), quoteIdentifier(s.table)));
    reread.bind(1, rowid);
    if (reread.step()) {
        for (int i = 0; i < int(row.size()); ++i) row[i] = reread.value(i);
    }
    s.rows.append(row);
    s.rowids.push_back(rowid);
    // The new row is shown at the end and made current without asking the filter or the select's
    // order; the next open() applies both.
    s.visible.push_back(s.rows.size() - 1);
    s.pos = int(s.visible.size()) - 1;
    s.bof = s.eof = false;
}

void Query::appendRow(const std::vector<QVariant>& valuesByPosition) {
    requireEditable();
    postPending();
    const auto& table = state_->columnsOfTable(*connection_);
    // Values go by the table's column order, not the select's. Fewer are allowed: 3 values for 5
    // columns fill the first 3 and leave the rest to their defaults.
    if (valuesByPosition.size() > table.size()) {
        throw DatabaseError(QStringLiteral("%1 values given for the %2 columns of the table %3.")
                                .arg(valuesByPosition.size())
                                .arg(table.size())
                                .arg(state_->table),
                            sql_);
    }
    QStringList columns;
    for (size_t i = 0; i < valuesByPosition.size(); ++i) columns << table[i].name;
    insertAndShow(columns, valuesByPosition);
}

void Query::appendRecord(const std::vector<std::pair<QString, QVariant>>& valuesByName) {
    requireEditable();
    postPending();
    const auto& table = state_->columnsOfTable(*connection_);
    QStringList columns;
    std::vector<QVariant> values;
    for (const auto& [name, value] : valuesByName) {
        QString column;
        // A name is first taken as a field of the select, which may be an alias, then as a table
        // column that the select does not show.
        const int index = fieldIndex(name);
        if (index >= 0) {
            column = state_->columns[index].origin;
        } else {
            const QString wanted = withoutBrackets(name.trimmed());
            for (const TableColumn& t : table) {
                if (t.name.compare(wanted, Qt::CaseInsensitive) == 0) column = t.name;
            }
        }
        if (column.isEmpty()) {
            throw DatabaseError(
                QStringLiteral("The table %1 has no column %2.").arg(state_->table, name), sql_);
        }
        const int at = int(columns.indexOf(column));
        if (at >= 0) {
            // A column named twice is inserted once, with the later value.
            values[at] = value;
        } else {
            columns << column;
            values.push_back(value);
        }
    }
    insertAndShow(columns, values);
}

void Query::deleteCurrent() {
    requireEditable();
    // An edit of the row to be deleted is dropped rather than posted.
    cancel();
    State& s = *state_;
    const int row = currentRow();
    if (row < 0) throw DatabaseError(QStringLiteral("There is no row to delete."), sql_);
    {
        Statement statement(
            *connection_,
            QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(quoteIdentifier(s.table)));
        statement.bind(1, s.rowids[row]);
        // The count is not looked at: a row already gone from the table is taken out of the held
        // rows all the same.
        statement.run();
    }
    s.rows.erase(row);
    s.rowids.erase(s.rowids.begin() + row);
    s.visible.erase(s.visible.begin() + s.pos);
    // Held rows after the deleted one have moved up by one: visible {0, 2, 5} without row 2 is {0,
    // 5} and becomes {0, 4}.
    for (int& index : s.visible) {
        if (index > row) --index;
    }
    if (s.visible.empty()) {
        s.pos = -1;
        s.bof = s.eof = true;
    } else {
        // The next visible row becomes the current one; after deleting the last, the cursor falls
        // back to the new last row.
        s.pos = std::min(s.pos, int(s.visible.size()) - 1);
        s.bof = s.eof = false;
    }
}
