#pragma once
#include <QString>

// Whether a [商品信息] row already carries the code: a new goods item and a
// new package share that table and so one code space. Reads through
// ADOQ_change and leaves it closed.
bool GoodsCodeExists(const QString& code);
