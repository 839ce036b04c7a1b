#pragma once
#include <QString>
#include <QStringList>

// The rights check that every guarded command runs before anything else.
// "超级用户" passes without reading the database. Any other operator
// (CurrentOperatorName()) passes only when its [工作人员操作权限] row for the
// function name exists and [操作权限] is true; otherwise the function's
// refusal text is shown in an error box and false is returned, and the caller
// returns at once (silent stop):
//
//     if (!CheckOperatorRight(QStringLiteral("顾客开单"))) return;
//
// The name is the function name of the rights catalogue, spelt with "帐"
// also where the button's caption is spelt with "账" ("宾客结账" checks
// "宾客结帐"). A name outside the catalogue is a programming error: debug
// builds assert; release builds still run the check and refuse with the
// common text "对不起，您无权进行" + name + "操作！".
bool CheckOperatorRight(const QString& rightsName);

// The fixed refusal text of a function name (the common text for an unknown
// name).
QString RefusalText(const QString& rightsName);

bool IsKnownRightName(const QString& rightsName);

// The guarded function names, in catalogue order.
QStringList OperatorRightNames();
