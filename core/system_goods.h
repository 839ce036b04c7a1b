#pragma once
#include <QString>

// The goods categories and items that come with every database and that the
// front desk and settlement rely on: the categories "基础类", "套票" and
// "服务类", the entry ticket "001" and the bath-fee items "002" and "003".
// None of them is ever deleted, neither directly nor along with something else.

inline const QString kPackageCategory = QStringLiteral("套票");

inline const QString kSystemCategoryRefusal = QStringLiteral("此项目为系统项目类型，不能删除！");
inline const QString kSystemItemRefusal = QStringLiteral("此项目为系统项目名称，不能删除！");

bool IsSystemCategory(const QString& category);
bool IsSystemItemCode(const QString& code);

// Whether any [商品信息] row of the category is a system item (an item that
// was moved into another category by an edit). Reads through ADOQ_change.
bool CategoryHoldsSystemItem(const QString& category);
