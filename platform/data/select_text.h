#pragma once
#include <QString>

// Reading the shape of a select's text without parsing it in full.
namespace selecttext {

// The position of the FROM that ends the column list of a plain select
// ("select <columns> from ..."): outside brackets, quotes, comments and
// parentheses. -1 when the text does not start with SELECT, selects DISTINCT,
// or has no such FROM.
int columnListEnd(const QString& sql);

}  // namespace selecttext
