#include "inventory/supplier_report.h"

#include "inventory/list_report.h"

TghsxxreportForm::TghsxxreportForm() {
    BuildGoodsListReport(layout, QStringLiteral("供货商信息"), QStringLiteral("供货商信息"),
                         {{QStringLiteral("单位编号"), QStringLiteral("单位编号"), 22},
                          {QStringLiteral("单位名称"), QStringLiteral("单位名称"), 36},
                          {QStringLiteral("联系人"), QStringLiteral("联系人"), 22},
                          {QStringLiteral("联系电话"), QStringLiteral("联系电话"), 30},
                          {QStringLiteral("联系地址"), QStringLiteral("联系地址"), 40},
                          {QStringLiteral("备注信息"), QStringLiteral("备注"), 40}});
}

void TghsxxreportForm::Preview(const Query& suppliers) {
    PreviewGoodsListReport(layout, QString(), suppliers);
}
