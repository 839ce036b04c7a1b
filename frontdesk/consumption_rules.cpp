/*
 * Converts between goods data and the texts shown for it, and recognises room items by the suffix
 * "包间". It works on its arguments alone, without database or window.
 */
#include "frontdesk/consumption_rules.h"

#include "core/money.h"

namespace {
const QString kRoomSuffix = QStringLiteral("包间");
const QString kYuan = QStringLiteral("￥");
}  // namespace

QString GoodsLeafText(const QString& code, const QString& name, double price) {
    return code + QStringLiteral(":") + name + QStringLiteral(" ") + kYuan + FormatMoney(price);
}

// "101:可乐 ￥5.00" gives code "101", name "可乐" and price 5. A text without "￥" is no goods leaf and
// gives no value, while an unreadable price counts as 0.
std::optional<GoodsLeaf> ParseGoodsLeaf(const QString& text) {
    const int yuan = text.indexOf(kYuan);
    if (yuan < 0) return std::nullopt;
    GoodsLeaf leaf;
    const int colon = text.indexOf(QLatin1Char(':'));
    leaf.code = text.left(colon < 0 ? 0 : colon);
    // Without a colon this is -1 + 1 = 0, so the name starts at the beginning and the code is
    // empty.
    const int nameStart = colon + 1;
    const int blank = text.indexOf(QLatin1Char(' '), nameStart);
    leaf.name = text.mid(nameStart, blank < 0 ? -1 : blank - nameStart);
    bool ok = false;
    const double price = text.mid(yuan + kYuan.size()).trimmed().toDouble(&ok);
    leaf.price = ok ? price : 0;
    return leaf;
}

std::optional<double> ParseQuantityText(const QString& text) {
    // Empty input means 0, unlike unreadable input, which gives no value.
    if (text.isEmpty()) return 0.0;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok) return std::nullopt;
    return value;
}

bool EndsWithRoomSuffix(const QString& itemName) { return itemName.endsWith(kRoomSuffix); }
bool ContainsRoomSuffix(const QString& itemName) { return itemName.contains(kRoomSuffix); }

// Cuts at the first suffix wherever it stands, so "305包间(赠)" still gives "305".
QString RoomNumberOfItem(const QString& itemName) {
    const int at = itemName.indexOf(kRoomSuffix);
    return at < 0 ? itemName : itemName.left(at);
}
