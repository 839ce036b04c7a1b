/*
 * Builds an equality filter, or a default one for an empty value.
 */
#include "reports/optional_equals.h"

ListFilter OptionalEquals(const QString& column, const QString& value) {
    if (value.isEmpty()) return {};
    return ListFilter::equals(column, value);
}
