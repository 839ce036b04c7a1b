/*
 * Turns the rows of [房间类型] into combo box entries and back into type keys. AppendUnitTypeEntries
 * stores name, nature and kind with each entry, and the other combo box functions read that data
 * instead of parsing the visible text. UnitTypeKind asks the database directly, for callers that
 * know only name and nature.
 */
#include "settings/unit_type_entries.h"

#include <QComboBox>
#include <QStringList>

#include "db/change_query.h"
#include "db/data_module.h"

// Entries are added behind those already present, so a caller that refills a box clears it first.
void AppendUnitTypeEntries(QComboBox* combo) {
    Query& list = vexmorDMForm->ADODS_list;
    list.close();
    list.setSql(
        QStringLiteral("select [项目名称],[项目性质],[项目类型] from [房间类型] order by rowid"));
    list.open();
    for (list.first(); !list.eof(); list.next()) {
        const QString name = list.field(QStringLiteral("项目名称")).asString();
        const QString nature = list.field(QStringLiteral("项目性质")).asString();
        const QString kind = list.field(QStringLiteral("项目类型")).asString();
        // EntryUnitType reads these three parts by position, so their order must match there.
        combo->addItem(UnitTypeEntryText(name, nature), QStringList{name, nature, kind});
    }
    list.close();
}

std::optional<UnitTypeKey> EntryUnitType(const QComboBox* combo, int index) {
    if (index < 0 || index >= combo->count()) return std::nullopt;
    const QStringList parts = combo->itemData(index).toStringList();
    // An entry added without type data, such as "所有包间", yields an empty list here and so no type.
    if (parts.size() != 3) return std::nullopt;
    return UnitTypeKey{parts[0], parts[1], parts[2]};
}

std::optional<UnitTypeKey> ChosenUnitType(const QComboBox* combo) {
    return EntryUnitType(combo, combo->currentIndex());
}

int FindUnitTypeEntry(const QComboBox* combo, const QString& name, const QString& nature) {
    for (int i = 0; i < combo->count(); ++i) {
        const std::optional<UnitTypeKey> type = EntryUnitType(combo, i);
        // Names compare without regard to case, as the database compares them.
        if (type && type->name.compare(name, Qt::CaseInsensitive) == 0 &&
            type->nature.compare(nature, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

QString UnitTypeKind(const QString& name, const QString& nature) {
    Query& change = ChangeQuery(QStringLiteral(
        "select [项目类型] from [房间类型] where [项目名称]=:xmmc and [项目性质]=:xmxz "
        "order by [编号]"));
    change.bindText(QStringLiteral("xmmc"), name);
    change.bindText(QStringLiteral("xmxz"), nature);
    change.open();
    // If several rows match, the one with the lowest [编号] decides; with none, the kind is empty.
    const QString kind =
        change.recordCount() > 0 ? change.field(QStringLiteral("项目类型")).asString() : QString();
    change.close();
    return kind;
}
