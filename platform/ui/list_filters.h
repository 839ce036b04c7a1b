#pragma once
#include <QString>

#include "platform/data/list_filter.h"

class QComboBox;

// The parts of a list's client-side filter (ApplyListFilter): each gives an
// empty filter when it does not narrow the list, so parts join with && and ||
// and an all-empty result switches the filter off (Query::setFilter with an
// empty filter lets every row through).

// The column equals the chosen entry's text, unless the combo's first entry
// ("全部", "所有班次" ...) is chosen.
ListFilter ComboFilter(const QString& column, const QComboBox* combo);

// The column contains the trimmed keyword (the original's like '*text*');
// an empty keyword gives no condition. The text is taken literally.
ListFilter KeywordFilter(const QString& column, const QString& keyword);

// A picker's code-or-name search: either column contains the trimmed keyword.
ListFilter CodeOrNameFilter(const QString& codeColumn, const QString& nameColumn,
                            const QString& keyword);
