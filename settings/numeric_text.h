#pragma once
#include <QString>
#include <optional>

class QLineEdit;

// The number in a rate or amount edit ("12", "0.8", ".5", "12."); none for a
// text that holds no number (a lone "."), which the windows refuse with
// NotANumberText before anything is written.
std::optional<double> NumberInEdit(const QLineEdit* edit);

inline const QString kNotANumberText = QStringLiteral("请输入有效的数值！");
