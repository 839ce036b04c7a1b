#pragma once
#include <QString>

class Query;

// Empties a working table of the database with one unconditional delete
// through the data module's ADOQ_change, then reopens the dataset that shows
// it. The table name comes from the code, never from a user; a name that is
// not a plain identifier (letters, digits, "_") throws std::invalid_argument
// before anything runs.
void ResetScratchTable(const QString& table, Query& dataset);
