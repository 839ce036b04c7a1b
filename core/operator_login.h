#pragma once
#include <QString>
#include <optional>

class QComboBox;
class QLineEdit;

// How an operator's password is tested where someone logs in: the login and
// the shift-change login run the same steps, so a password still stored in
// clear text is upgraded by either.

// The stored password of the operator's row ("select * from [操作人员] where
// [操作人员]=:czry"); none when the operator has no row.
std::optional<QString> StoredOperatorPassword(const QString& operatorName);

enum class OperatorLogin { NoSuchOperator, WrongPassword, Accepted };

// The operator's row read and the typed password matched
// (MatchOperatorPassword). Once it matched a password still stored in clear
// text, the password is stored in the hashed form from then on (an empty one
// stays empty: that is its stored form). Nothing is written on a refusal.
OperatorLogin CheckOperatorLogin(const QString& operatorName, const QString& typed);

// The refusals of a login window, as both show them: no row: "查无此人！", the
// choice cleared and focused; a wrong password: `wrongPassword`, the password
// cleared and focused (both the error kind). True when it refused.
bool RefuseOperatorLogin(OperatorLogin checked, QComboBox* operators, QLineEdit* password,
                         const QString& wrongPassword);
