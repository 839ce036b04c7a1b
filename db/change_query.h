#pragma once
#include <QString>

class Query;

// The data module's general-purpose statement ADOQ_change given a new text
// (which closes it and drops what was bound), ready for its parameters.
Query& ChangeQuery(const QString& sql);

// Opens a bound select and tells whether it found a row; closes it again.
bool OpenFindsRow(Query& query);
