#pragma once
#include <QString>
#include <optional>

class QLineEdit;

// Numbers typed into the windows' edits, read so that text which holds no
// number, or one the field cannot hold, is refused with a message and never
// taken for 0.

inline const QString kNotANumberText = QStringLiteral("请输入有效的数值！");
inline const QString kNotAnAmountText = QStringLiteral("请输入有效的金额！");
inline const QString kNotAQuantityText = QStringLiteral("请输入有效的数量！");

// Reads money text: blanks trimmed, an optional "-" or "+", digits with at
// most one ".", at least one digit ("12", "12.5", ".5", "12." are numbers;
// "", ".", "-", "1,000", "1e3", "￥5" are not). *ok tells which; not a
// number gives 0.
double ParseMoney(const QString& text, bool* ok = nullptr);

// The number in a rate or amount edit ("12", "0.8", ".5", "12."), read as
// ParseMoney reads money text; none for a text that holds no number (a lone
// "." or a number too long to be one), which the windows refuse with
// kNotANumberText before anything is written.
std::optional<double> NumberInEdit(const QLineEdit* edit);

// The same for the editors that give no prompt of their own: text that holds
// no number throws std::invalid_argument, which stops the handler before
// anything is written and reaches the default error report.
double DecimalFromEdit(const QLineEdit* edit);

// The whole number in a digits-only edit; none when it is empty or does not
// fit in an integer (ten thousand digits are no count of anything).
std::optional<int> WholeNumberInEdit(const QLineEdit* edit);

// The largest amount any money field holds.
inline constexpr double kLargestAmount = 99999999.99;

// Whether a money field may hold `amount`: finite, at most kLargestAmount
// either way, and not below 0 unless the field may be negative.
enum class AmountSign { MayBeNegative, NotNegative };
bool IsValidAmount(double amount, AmountSign sign);
