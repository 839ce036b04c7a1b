#include "settings/numeric_text.h"

#include <QLineEdit>

#include "core/money.h"

std::optional<double> NumberInEdit(const QLineEdit* edit) {
    bool ok = false;
    const double value = ParseMoney(edit->text(), &ok);
    if (!ok) return std::nullopt;
    return value;
}
