#pragma once
#include <QString>
#include <stdexcept>

// What an operator can do something about, told apart by SQLite's result code.
enum class DatabaseFault {
    Other,
    Busy,      // another program holds the database (busy or locked)
    DiskFull,  // the disk is full
    ReadOnly,  // the file or its folder cannot be written
    Damaged,   // the file is damaged or no database
};

// A failed database operation: SQLite's message and the statement that failed.
// Handlers let it escape; the application's event dispatch reports it.
// what() holds the message and, on a line of its own, the statement. Neither
// ever holds the database key or a bound value. `code` is SQLite's extended
// result code where SQLite reported the failure, 0 otherwise.
class DatabaseError : public std::runtime_error {
  public:
    DatabaseError(const QString& message, const QString& statement = {}, int code = 0);
    QString message() const { return message_; }
    QString statement() const { return statement_; }
    int code() const { return code_; }
    DatabaseFault fault() const;

  private:
    QString message_;
    QString statement_;
    int code_ = 0;
};
