/*
 * Builds the layout of the supplier list once in the constructor and previews it with whatever
 * supplier query the caller passes.
 */
#include "inventory/supplier_report.h"

#include "inventory/goods_list_design.h"

// The last column shows that heading and field name can differ: its heading is 备注信息, its field 备注.
// The six widths add up to 190.
TghsxxreportForm::TghsxxreportForm() {
    BuildGoodsListReport(layout, QStringLiteral("供货商信息"), QStringLiteral("供货商信息"),
                         {GoodsColumn(QStringLiteral("单位编号"), QStringLiteral("单位编号"), 22),
                          GoodsColumn(QStringLiteral("单位名称"), QStringLiteral("单位名称"), 36),
                          GoodsColumn(QStringLiteral("联系人"), QStringLiteral("联系人"), 22),
                          GoodsColumn(QStringLiteral("联系电话"), QStringLiteral("联系电话"), 30),
                          GoodsColumn(QStringLiteral("联系地址"), QStringLiteral("联系地址"), 40),
                          GoodsColumn(QStringLiteral("备注信息"), QStringLiteral("备注"), 40)});
}

void TghsxxreportForm::Preview(const Query& suppliers) {
    PreviewGoodsListReport(layout, QString(), suppliers);
}
