#pragma once
#include <QString>
#include <optional>

class QLineEdit;

// The number in a rate or amount edit ("12", "0.8", ".5", "12."), read as
// ParseMoney reads money text; none for a text that holds no number (a lone
// "."), which the windows refuse with kNotANumberText before anything is
// written.
std::optional<double> NumberInEdit(const QLineEdit* edit);

// The same for the editors that give no prompt of their own: text that holds
// no number throws std::invalid_argument, which stops the handler before
// anything is written and reaches the default error report.
double DecimalFromEdit(const QLineEdit* edit);

inline const QString kNotANumberText = QStringLiteral("请输入有效的数值！");
