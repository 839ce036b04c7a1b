/*
 * Keeps a goods item in step with a room: its terms are read from the room's type, then the item
 * is inserted, and later deleted by number and category. NumbersUsedAsGoodsCodes is the test to
 * run before an insert, since InsertRoomGoodsItem does not look for an existing code itself. The
 * statements here share the ChangeQuery query, so each function closes it before it returns.
 */
#include "core/room_goods.h"

#include "core/goods_code_exists.h"
#include "core/system_goods.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/ui/error_report.h"

RoomGoodsTerms ReadRoomGoodsTerms(const UnitTypeKey& type) {
    Query& change = ChangeQuery(
        QStringLiteral("select [全天房价],[计费方式] from [房间类型] where [项目名称]=:xmmc and "
                       "[项目性质]=:xmxz order by [编号]"));
    change.bindText(QStringLiteral("xmmc"), type.name);
    change.bindText(QStringLiteral("xmxz"), type.nature);
    change.open();
    RoomGoodsTerms terms;
    // Rows come in the order of [编号], so of several rows with the same name and nature the lowest
    // number supplies the terms. Without a row the defaults of RoomGoodsTerms stay.
    if (change.recordCount() > 0) {
        terms.billing = change.field(QStringLiteral("计费方式")).asString();
        terms.allDayPrice = change.field(QStringLiteral("全天房价")).asDouble();
    }
    change.close();
    return terms;
}

QStringList NumbersUsedAsGoodsCodes(const QStringList& numbers) {
    QStringList used;
    // Keeps the order of the input, and a number given twice is reported twice.
    for (const QString& number : numbers) {
        if (GoodsCodeExists(number)) used.append(number);
    }
    return used;
}

QString RoomNumberIsGoodsCodeText(const QString& number) {
    return QStringLiteral("编号“%1”已是商品项目的编码，不能作为包间编号！")
        .arg(EchoedInput(number));
}

void InsertRoomGoodsItem(const QString& number, const QString& typeName,
                         const RoomGoodsTerms& terms) {
    Query& change = ChangeQuery(QStringLiteral(
        "insert into [商品信息] ([项目编码],[项目类别],[项目名称],[单位],[单位成本],[计费方式],"
        "[预设单价],[当前库存],[进货标记],[允许兑换],[兑换积分],[销售总数],[报警库存],[免门票],"
        "[不打折],[不最低消费]) values (:xmbm,:xmlb,:xmmc,'',0,:jffs,:ysdj,0,0,0,0,0,0,0,0,0)"));
    change.bindText(QStringLiteral("xmbm"), number);
    change.bindText(QStringLiteral("xmlb"), typeName);
    // Room "301" becomes "301包间", the same name that RoomLineName builds for its consumption line.
    change.bindText(QStringLiteral("xmmc"), number + QStringLiteral("包间"));
    change.bindText(QStringLiteral("jffs"), terms.billing);
    change.bindDouble(QStringLiteral("ysdj"), terms.allDayPrice);
    change.exec();
    change.close();
}

void DeleteRoomGoodsItem(const QString& number, const QString& typeName) {
    // Comes before the delete because a system item whose category equals the type name would
    // otherwise match the condition below.
    if (IsSystemItemCode(number)) return;
    Query& change = ChangeQuery(
        QStringLiteral("delete from [商品信息] where [项目编码]=:xmbm and [项目类别]=:xmlb"));
    change.bindText(QStringLiteral("xmbm"), number);
    change.bindText(QStringLiteral("xmlb"), typeName);
    change.exec();
    change.close();
}
