#pragma once
#include <QString>

// The name of the operator who is logged in, process-wide. Only the login and
// the shift-change login set it; everything else reads it. It stands here
// until the login window exists, which will own it; this holder keeps nothing
// but the name.
QString CurrentOperatorName();
void SetCurrentOperatorName(const QString& name);
