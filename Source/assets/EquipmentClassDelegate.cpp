/*
 * Supplies the class codes 0, 1 and 2 with their texts to the coded combo delegate; entries()
 * takes its wording from text(), so the two cannot differ.
 */
#include "assets/EquipmentClassDelegate.h"

#include "testerdata/EquipmentClassString.h"

EquipmentClassDelegate::EquipmentClassDelegate(QObject* parent)
    : CodedComboDelegate(parent)
{
}

EquipmentClassDelegate::~EquipmentClassDelegate() = default;

QString EquipmentClassDelegate::text(int value) const
{
    return Zv::EquipmentClassString::toString(value);
}

QList<CodedComboDelegate::Entry> EquipmentClassDelegate::entries() const
{
    QList<Entry> list;
    for (int value : {0, 1, 2})
        list.append(Entry(value, text(value)));
    return list;
}
