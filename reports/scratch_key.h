#pragma once
#include <QString>

// The key under which a rebuild adds rows together: the text as the
// database's NOCASE collation compares it (ASCII letters without regard to
// case, everything else as it stands), so two texts meet in one scratch row
// exactly when the table's unique key would take them for the same.
QString ScratchKey(const QString& text);
