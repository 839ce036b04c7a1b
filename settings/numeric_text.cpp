/*
 * Reads numbers from edits through ParseMoney: NumberInEdit turns its ok flag into an optional,
 * and DecimalFromEdit builds on that and throws with the refused text in the message.
 */
#include "settings/numeric_text.h"

#include <QLineEdit>
#include <stdexcept>

#include "core/money.h"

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
            QStringLiteral("“%1”不是有效的数值").arg(edit->text()).toStdString());
    }
    return *value;
}
