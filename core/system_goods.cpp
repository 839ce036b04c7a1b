/*
 * Recognises the protected categories and item codes by comparison with fixed texts, and looks in
 * the goods table for protected items that sit under another category.
 */
#include "core/system_goods.h"

#include "db/change_query.h"
#include "db/data_module.h"

bool IsSystemCategory(const QString& category) {
    return category == QStringLiteral("基础类") || category == kPackageCategory ||
           category == QStringLiteral("服务类");
}

bool IsSystemItemCode(const QString& code) {
    return code == QStringLiteral("001") || code == QStringLiteral("002") ||
           code == QStringLiteral("003");
}

bool CategoryHoldsSystemItem(const QString& category) {
    Query& change = ChangeQuery(
        QStringLiteral("select count(*) from [商品信息] where [项目类别]=:xmlb and [项目编码] in "
                       "('001','002','003')"));
    change.bindText(QStringLiteral("xmlb"), category);
    change.open();
    // count(*) yields one row even when nothing matches, so the field is read without an eof
    // check.
    const bool holds = change.field(0).asInt() > 0;
    change.close();
    return holds;
}
