/*
 * Converts edit text to numbers and keeps "no number" apart from a real 0. ParseMoney does the
 * strict reading; NumberInEdit turns its flag into an optional, and DecimalFromEdit turns an empty
 * optional into an exception. Whole numbers take a separate path, and IsValidAmount checks range
 * and sign only.
 */
#include "platform/ui/numeric_text.h"

#include <QLineEdit>
#include <cmath>
#include <stdexcept>

#include "platform/ui/error_report.h"

double ParseMoney(const QString& text, bool* ok) {
    if (ok) *ok = false;
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
    int digits = 0;
    int points = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++digits;
        } else if (c == QLatin1Char('.') && points == 0) {
            ++points;
        } else {
            return 0.0;
        }
    }
    if (digits == 0) return 0.0;
    bool converted = false;
    const double value = t.toDouble(&converted);
    if (!converted || !std::isfinite(value)) return 0.0;
    if (ok) *ok = true;
    return value;
}

std::optional<double> NumberInEdit(const QLineEdit* edit) {
    bool ok = false;
    const double value = ParseMoney(edit->text(), &ok);
    if (!ok) return std::nullopt;
    return value;
}

double DecimalFromEdit(const QLineEdit* edit) {
    const std::optional<double> value = NumberInEdit(edit);
    if (!value) {
        throw std::invalid_argument(
            QStringLiteral("“%1”不是有效的数值").arg(EchoedInput(edit->text())).toStdString());
    }
    return *value;
}

std::optional<int> WholeNumberInEdit(const QLineEdit* edit) {
    const QString text = edit->text().trimmed();
    // Rejects signs, which toInt would accept; empty text passes the loop and fails in toInt.
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

bool IsValidAmount(double amount, AmountSign sign) {
    // NaN needs the finite check, since it compares false with the limit.
    if (!std::isfinite(amount) || std::fabs(amount) > kLargestAmount) return false;
    return sign == AmountSign::MayBeNegative || amount >= 0;
}
