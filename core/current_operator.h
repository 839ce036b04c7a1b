#pragma once
#include <QString>

// The name of the operator who is logged in, process-wide: the one source
// that rights checks and records read. Only the login and the shift-change
// login set it (TLoginForm keeps its OperatorName field equal to it); this
// holder keeps nothing but the name.
QString CurrentOperatorName();
void SetCurrentOperatorName(const QString& name);
