#pragma once
#include <QString>
#include <optional>

// The texts the consumption window reads and writes: its tree leaves, its
// quantity and the names of room items.

// A goods leaf of the tree: code + ":" + name + " ￥" + price as "0.00".
QString GoodsLeafText(const QString& code, const QString& name, double price);

// What a leaf names: the code before the first ":", the name from there up to
// the first blank, the price after "￥". Nothing for a text without "￥"
// (the root and the category nodes).
struct GoodsLeaf {
    QString code;
    QString name;
    double price = 0;
};
std::optional<GoodsLeaf> ParseGoodsLeaf(const QString& text);

// The quantity typed: empty means 0; a text that holds no number (".",
// "1.2.") gives nothing, so the caller refuses it before writing.
std::optional<double> ParseQuantityText(const QString& text);

// A room item is named with the room number followed by "包间".
bool EndsWithRoomSuffix(const QString& itemName);
bool ContainsRoomSuffix(const QString& itemName);
// The room number of a room item: the name before its first "包间".
QString RoomNumberOfItem(const QString& itemName);
