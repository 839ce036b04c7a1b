#pragma once
#include <QString>
#include <stdexcept>

// A failed database operation: SQLite's message and the statement that failed.
// Handlers let it escape; the application's event dispatch reports it.
// what() holds the message and, on a line of its own, the statement. Neither
// ever holds the database key or a bound value.
class DatabaseError : public std::runtime_error {
  public:
    DatabaseError(const QString& message, const QString& statement = {});
    QString message() const { return message_; }
    QString statement() const { return statement_; }

  private:
    QString message_;
    QString statement_;
};
