/*
 * Adds a signed quantity to the stock figures by reading the present value and writing back the
 * sum. The item's total and its row per warehouse are separate figures, and AdjustStock moves both
 * by the same delta so that they stay in step. Read and write are two statements, so the caller's
 * transaction has to cover them together.
 */
#include "core/stock.h"

#include "db/change_query.h"
#include "platform/data/query.h"

void AdjustWarehouseStock(const QString& goodsCode, const QString& warehouse, double delta) {
    Query& read =
        ChangeQuery(QStringLiteral("select [数量] from [商品库存] where [项目编码]=:xmbm and "
                                   "[仓库名称]=:ckmc order by rowid"));
    read.bindText(QStringLiteral("xmbm"), goodsCode);
    read.bindText(QStringLiteral("ckmc"), warehouse);
    read.open();
    const bool exists = !read.eof();
    const double quantity = exists ? read.field(0).asDouble() : 0.0;
    read.close();

    // With 5 in stock and a delta of -2 the update writes 3; without a row the quantity starts
    // from 0 and the insert stores -2.
    Query& write = ChangeQuery(
        exists ? QStringLiteral("update [商品库存] set [数量]=:sl where [项目编码]=:xmbm and "
                                "[仓库名称]=:ckmc")
               : QStringLiteral("insert into [商品库存] ([项目编码],[仓库名称],[数量]) "
                                "values(:xmbm,:ckmc,:sl)"));
    write.bindText(QStringLiteral("xmbm"), goodsCode);
    write.bindText(QStringLiteral("ckmc"), warehouse);
    write.bindDouble(QStringLiteral("sl"), quantity + delta);
    write.exec();
}

void AdjustStockTotal(const QString& goodsCode, double delta) {
    Query& read = ChangeQuery(
        QStringLiteral("select [当前库存] from [商品信息] where [项目编码]=:xmbm order by rowid"));
    read.bindText(QStringLiteral("xmbm"), goodsCode);
    read.open();
    // A missing item counts as 0 here, and the update below then matches no row.
    const double onHand = read.eof() ? 0.0 : read.field(0).asDouble();
    read.close();

    Query& write = ChangeQuery(
        QStringLiteral("update [商品信息] set [当前库存]=:dqkc where [项目编码]=:xmbm"));
    write.bindDouble(QStringLiteral("dqkc"), onHand + delta);
    write.bindText(QStringLiteral("xmbm"), goodsCode);
    write.exec();
}

void AdjustStock(const QString& goodsCode, const QString& warehouse, double delta) {
    AdjustStockTotal(goodsCode, delta);
    AdjustWarehouseStock(goodsCode, warehouse, delta);
}
