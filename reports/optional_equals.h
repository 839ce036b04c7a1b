#pragma once
#include <QString>

#include "platform/data/list_filter.h"

// A choice of a list that names one value of a column (a bill state, an
// entry type): the column equals the value; an empty value lets every row
// through.
ListFilter OptionalEquals(const QString& column, const QString& value);
