/*
 * Turns a combo choice or typed keyword into a column condition, or an empty filter when the input
 * narrows nothing.
 */
#include "platform/ui/list_filters.h"

#include <QComboBox>

ListFilter ComboFilter(const QString& column, const QComboBox* combo) {
    if (combo->currentIndex() == 0) return {};
    return ListFilter::equals(column, combo->currentText());
}

ListFilter KeywordFilter(const QString& column, const QString& keyword) {
    // Trimming comes before the empty check: " A1 " searches for "A1", while blanks alone give no
    // condition.
    const QString text = keyword.trimmed();
    if (text.isEmpty()) return {};
    return ListFilter::contains(column, text);
}

ListFilter CodeOrNameFilter(const QString& codeColumn, const QString& nameColumn,
                            const QString& keyword) {
    const QString text = keyword.trimmed();
    if (text.isEmpty()) return {};
    return ListFilter::contains(codeColumn, text) || ListFilter::contains(nameColumn, text);
}
