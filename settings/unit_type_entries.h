#pragma once
#include <QString>
#include <optional>

#include "core/unit_type_key.h"

class QComboBox;

// The type pick lists of the unit pages ("所属项目：", "按包间类型过滤："): one
// entry per [房间类型] row, both kinds, in table order, shown as
// name + "(" + nature + ")". Each entry carries its own row's name, nature and
// kind, so the chosen type never depends on how its text splits (a type name
// may hold "(").

// Appends the entries after whatever the list holds already.
void AppendUnitTypeEntries(QComboBox* combo);

// The type of an entry; none for an entry that is not a type ("所有包间") or
// an index out of range.
std::optional<UnitTypeKey> EntryUnitType(const QComboBox* combo, int index);
// The type of the chosen entry; none when nothing (or no type) is chosen.
std::optional<UnitTypeKey> ChosenUnitType(const QComboBox* combo);
// The index of the entry of a type by its name and nature; -1 when the list
// does not hold it.
int FindUnitTypeEntry(const QComboBox* combo, const QString& name, const QString& nature);

// The [项目类型] of the [房间类型] row with this name and nature; empty when
// there is none.
QString UnitTypeKind(const QString& name, const QString& nature);
