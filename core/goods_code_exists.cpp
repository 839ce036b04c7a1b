/*
 * Counts the goods rows that carry a code, using the shared change query and closing it before the
 * answer returns.
 */
#include "core/goods_code_exists.h"

#include "db/change_query.h"
#include "db/data_module.h"

bool GoodsCodeExists(const QString& code) {
    Query& change =
        ChangeQuery(QStringLiteral("select count(*) from [商品信息] where [项目编码]=:xmbm"));
    change.bindText(QStringLiteral("xmbm"), code);
    change.open();
    const bool exists = change.field(0).asInt() > 0;
    change.close();
    return exists;
}
