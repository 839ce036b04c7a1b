#include "platform/data/database_error.h"

namespace {

std::string describe(const QString& message, const QString& statement) {
    if (statement.isEmpty()) return message.toStdString();
    return (message + QStringLiteral("\nSQL: ") + statement).toStdString();
}

}  // namespace

DatabaseError::DatabaseError(const QString& message, const QString& statement)
    : std::runtime_error(describe(message, statement)), message_(message), statement_(statement) {}
