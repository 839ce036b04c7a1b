#pragma once

class QComboBox;
class QString;

// Adds the first column of every row a statement reads to a pick list, in the
// order read, through the data module's ADODS_list (closed again after). The
// statement comes from the code, never from what a user typed.
void AppendFirstColumn(QComboBox* combo, const QString& sql);
