#pragma once
#include <QString>

// The two kinds of unit type ([房间类型].[项目类型]).
inline const QString kWristbandKind = QStringLiteral("手牌类");
inline const QString kRoomKind = QStringLiteral("区域类");

// A unit type as its units and the board know it: [项目名称], [项目性质] and
// [项目类型] of one [房间类型] row.
struct UnitTypeKey {
    QString name;
    QString nature;
    QString kind;

    bool isRoomType() const { return kind == kRoomKind; }
    bool operator==(const UnitTypeKey&) const = default;
};

// The entry of a type in the type pick lists: name + "(" + nature + ")".
inline QString UnitTypeEntryText(const QString& name, const QString& nature) {
    return name + QStringLiteral("(") + nature + QStringLiteral(")");
}
