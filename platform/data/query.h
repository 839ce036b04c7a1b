#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

#include "platform/data/list_filter.h"
#include "platform/data/values.h"

class Connection;
class Statement;

// One field of the current row of an opened query.
class Field {
  public:
    Field() = default;
    Field(QString name, QVariant value, bool isDateColumn);
    Field(QString name, QVariant value, dbvalue::ColumnKind kind);

    QString name() const { return name_; }
    dbvalue::ColumnKind kind() const { return kind_; }
    bool isNull() const;
    QVariant value() const { return value_; }  // the stored value, as SQLite gives it
    // Null reads "". Numbers as dbvalue::numberText. Columns declared as a date
    // or date-time read as dbvalue::displayDateTime; a column without a
    // declared type (an expression such as max()) does the same when its text
    // has the stored date-time form.
    QString asString() const;
    // Null and blank text read 0; numeric text converts; a fraction rounds to
    // the nearest whole number (ties to even). Other text throws DatabaseError.
    qint64 asInt() const;
    double asDouble() const;       // null and blank text read 0; other non-numbers throw
    bool asBool() const;           // null reads false; numbers: not 0; also "true"/"false"
    QDateTime asDateTime() const;  // invalid when null or no date
    QDate asDate() const;
    QTime asTime() const;

  private:
    QString name_;
    QVariant value_;
    dbvalue::ColumnKind kind_ = dbvalue::ColumnKind::Plain;
};

// SQL text with :name parameters, in place of an ADO query or dataset.
// open() reads every row of a select into memory (a client-side cursor); the
// cursor, the record count and the filter work on those rows. exec() runs a
// write and returns the rows changed. Errors throw DatabaseError.
//
// Cursor: after open() the first row is current (bof() true, eof() true only
// when there is no row); next() on the last row sets eof() and keeps the last
// row current, prior() on the first sets bof(). Moving the cursor, refresh()
// and appending post an edit in progress; close() and setSql() cancel it.
class Query {
  public:
    explicit Query(Connection& connection, const QString& sql = {});
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Connection& connection() const { return *connection_; }

    // Replacing the text closes the query and drops the bound values and the
    // filter.
    void setSql(const QString& sql);
    QString sql() const { return sql_; }

    // Parameters, by name without the colon (":zdh" is "zdh"; both accepted;
    // no regard to case). A name the statement does not have throws
    // DatabaseError; so does running it with a parameter left unbound. Bound
    // values stay for the next run until setSql() or clearBindings().
    void bind(const QString& name, const QVariant& value);  // as dbvalue::toStored
    void bindText(const QString& name, const QString& value);
    void bindInt(const QString& name, qint64 value);
    void bindDouble(const QString& name, double value);
    void bindBool(const QString& name, bool value);
    void bindDate(const QString& name, const QDate& value);
    void bindTime(const QString& name, const QTime& value);
    void bindDateTime(const QString& name, const QDateTime& value);
    void bindNull(const QString& name);
    void clearBindings();
    QStringList parameterNames() const;  // in the order of the text, without prefix

    // Checks the statement against the schema without running it.
    void prepare();
    // Runs a write (or any statement) to its end; returns the rows changed.
    int exec();
    // Runs a select and holds its rows; an open query is run again.
    void open();
    void close();
    bool isOpen() const { return open_; }
    // Runs the select again with the same bound values; keeps the record
    // number where it can.
    void refresh();

    // A long list kept in step with its table row by row instead of being
    // read again in full (editable queries; the caller knows the select's
    // order). closeKeepingRows() closes the query as close() does but keeps
    // its rows; reopenKeptRows() opens it on them again, the first row
    // current, and returns false, staying closed, when there are none to
    // reopen: never kept, dropped by close() or open(), the text or a bound
    // value changed, or the connection opened a file since they were read.
    void closeKeepingRows();
    bool reopenKeptRows();
    // Rows of the edit table written since they were read: each named row
    // held is dropped, then each with a position is read again from the
    // table (the select's columns of that rowid) and put there among all the
    // rows held, lowest position first, so a position is the row's place
    // once all are in; a rowid the table no longer has is left out. The
    // filter is applied again and the first row is current.
    struct RowPlace {
        qint64 rowid = 0;
        int position = -1;  // -1: the row is gone
    };
    void rereadRows(std::vector<RowPlace> rows);

    // Cursor over the rows that pass the filter.
    int recordCount() const;  // 0 when closed
    bool eof() const;         // true when closed
    bool bof() const;
    void first();
    void next();
    void prior();
    void last();
    int recNo() const;       // 1-based; 0 when there are no rows
    void moveTo(int recNo);  // 1-based, clamped to the rows there are

    int fieldCount() const;
    QStringList fieldNames() const;             // as the select names them, aliases included
    QString fieldName(int position) const;      // empty when out of range
    int fieldIndex(const QString& name) const;  // -1 when absent; no regard to case
    // The field of the current row (a null value when there is no row);
    // an unknown name throws DatabaseError.
    Field field(const QString& name) const;
    Field field(int position) const;
    Field fieldAt(int row, int position) const;  // row 0-based among the filtered rows
    bool isDateColumn(int position) const;
    dbvalue::ColumnKind columnKind(int position) const;
    // The table a column is taken from unchanged and its name there (also
    // under an alias); both empty for an expression.
    QString columnTable(int position) const;
    QString columnOrigin(int position) const;

    // Client-side filter: narrows the visible rows without querying again and
    // makes the first of them current. It stays through open() and refresh();
    // a column it names that the select does not have throws DatabaseError.
    void setFilter(const ListFilter& filter);
    void clearFilter();
    const ListFilter& filter() const { return filter_; }

    // Editing: possible when every column of the select comes straight from one
    // table (no expressions, no DISTINCT); rows are addressed by rowid. Each
    // write goes to the database at once. Other queries throw DatabaseError.
    bool isEditable() const;
    QString editTable() const;  // the table edits go to; empty when not editable
    bool isEditing() const;
    void edit();                                                // the current row
    void setField(const QString& name, const QVariant& value);  // while editing
    void post();    // writes the changed columns (UPDATE) and rereads them
    void cancel();  // drops the changes
    // Appends a row given by the table's column positions (0-based, the order
    // the table declares them; missing ones take their default) or by names
    // (fields of the select, or else columns of the table). The row is
    // written at once, then becomes current and visible.
    void appendRow(const std::vector<QVariant>& valuesByPosition);
    void appendRecord(const std::vector<std::pair<QString, QVariant>>& valuesByName);
    // Deletes the current row; the row after it (or, at the end, before it)
    // becomes current.
    void deleteCurrent();

    struct State;

  private:
    void requireOpen() const;
    void requireEditable() const;
    void describeParameters() const;
    void learnParameters(const Statement& statement) const;
    void bindAll(Statement& statement) const;
    QString parameterKey(const QString& name) const;
    void setBinding(const QString& name, const QVariant& stored);
    void applyFilter();
    // Open on the rows held, the filter applied; closed again when it fails.
    void showRowsHeld();
    int currentRow() const;  // index into the rows held; -1 when none
    void postPending();
    void insertAndShow(const QStringList& columns, const std::vector<QVariant>& values);

    Connection* connection_;
    QString sql_;
    bool open_ = false;
    ListFilter filter_;
    std::unique_ptr<State> state_;
};
