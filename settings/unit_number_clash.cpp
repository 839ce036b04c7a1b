/*
 * Looks up candidate unit numbers in [手牌房间], stopping at the first that another row holds, and
 * words the refusal.
 */
#include "settings/unit_number_clash.h"

#include "db/change_query.h"
#include "platform/data/query.h"

QString FirstTakenUnitNumber(const QStringList& numbers, qint64 exceptRowId) {
    for (const QString& number : numbers) {
        Query& q = ChangeQuery(QStringLiteral(
            "select [ID] from [手牌房间] where trim([编号])=:bh collate nocase and [ID]<>:id"));
        q.bindText(QStringLiteral("bh"), number.trimmed());
        q.bindInt(QStringLiteral("id"), exceptRowId);
        // The number goes back as the caller passed it, although the lookup itself compares it
        // trimmed.
        if (OpenFindsRow(q)) return number;
    }
    return {};
}

QString UnitNumberTakenText(const QString& number) {
    return QStringLiteral("编号“") + number + QStringLiteral("”已存在，包间编号必须保持唯一！");
}
