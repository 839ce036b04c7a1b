/*
 * Turns a typed password into one of three login outcomes, and an outcome into what the login
 * window shows. CheckOperatorLogin reads the stored password through StoredOperatorPassword and
 * may write it back; RefuseOperatorLogin touches the widgets and no data. Read and write both go
 * through ChangeQuery, so the read is closed before the write begins.
 */
#include "core/operator_login.h"

#include <QComboBox>
#include <QLineEdit>

#include "db/change_query.h"
#include "db/password_form.h"
#include "platform/data/query.h"
#include "platform/ui/prompt.h"

std::optional<QString> StoredOperatorPassword(const QString& operatorName) {
    Query& change = ChangeQuery(QStringLiteral("select * from [操作人员] where [操作人员]=:czry"));
    change.bindText(QStringLiteral("czry"), operatorName);
    change.open();
    // Stays without a value when there is no row, which callers must tell apart from a row with an
    // empty password.
    std::optional<QString> stored;
    if (!change.eof()) stored = change.field(QStringLiteral("操作密码")).asString();
    change.close();
    return stored;
}

OperatorLogin CheckOperatorLogin(const QString& operatorName, const QString& typed) {
    const std::optional<QString> stored = StoredOperatorPassword(operatorName);
    if (!stored) return OperatorLogin::NoSuchOperator;
    if (!MatchOperatorPassword(typed, *stored)) return OperatorLogin::WrongPassword;
    // Reached after a match, so `typed` is known to be the right password and can be stored in its
    // new form.
    if (!stored->isEmpty() && !IsHashedPassword(*stored)) {
        Query& change = ChangeQuery(
            QStringLiteral("update [操作人员] set [操作密码]=:czmm where [操作人员]=:czry"));
        change.bindText(QStringLiteral("czmm"), StoreOperatorPassword(typed));
        change.bindText(QStringLiteral("czry"), operatorName);
        change.exec();
    }
    return OperatorLogin::Accepted;
}

bool RefuseOperatorLogin(OperatorLogin checked, QComboBox* operators, QLineEdit* password,
                         const QString& wrongPassword) {
    if (checked == OperatorLogin::NoSuchOperator) {
        ShowPrompt(QStringLiteral("查无此人！"), PromptKind::Error);
        operators->setCurrentIndex(-1);
        operators->setFocus();
        return true;
    }
    if (checked == OperatorLogin::WrongPassword) {
        ShowPrompt(wrongPassword, PromptKind::Error);
        password->clear();
        password->setFocus();
        return true;
    }
    // Accepted passes both tests above and leaves the widgets as they are.
    return false;
}
