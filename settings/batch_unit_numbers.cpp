#include "settings/batch_unit_numbers.h"

#include <stdexcept>

QStringList BatchUnitNumbers(int from, int to, const QString& mark, bool markFirst) {
    QStringList numbers;
    for (qint64 i = from; i <= to; ++i) {
        const QString digits = QString::number(i);
        numbers.append(markFirst ? mark + digits : digits + mark);
    }
    return numbers;
}

int BatchBoundFromText(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok) {
        throw std::out_of_range(
            QStringLiteral("“%1”不是有效的整数").arg(text.trimmed()).toStdString());
    }
    return value;
}
