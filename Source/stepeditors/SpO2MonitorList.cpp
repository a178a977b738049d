/*
 * Supplies the fixed monitor names and picks a usable entry from a box in which some may be
 * disabled. usableIndex() tests entries through isUsable(), and storeChoice() writes what it picks
 * to the caller's variables.
 */
#include "stepeditors/SpO2MonitorList.h"

#include <QComboBox>
#include <QVariant>

namespace SpO2MonitorList {

QStringList names()
{
    // The position of a name is what storeChoice() writes as the monitor index, so new names
    // belong at the end.
    return {QStringLiteral("Nellcor (Standard)"),      QStringLiteral("Nellcor (Oximax)"),
            QStringLiteral("Datascope"),               QStringLiteral("Masimo"),
            QStringLiteral("Philips"),                 QStringLiteral("Nonin"),
            QStringLiteral("Mindray"),                 QStringLiteral("GE OxyTip"),
            QStringLiteral("Masimo (KERN-X)"),         QStringLiteral("Nonin (KERN-X)"),
            QStringLiteral("Nellcor OxiMax (KERN-X)"), QStringLiteral("Nellcor (KERN-X)"),
            QStringLiteral("Criticare (KERN-X)"),      QStringLiteral("Mindray (KERN-X)"),
            QStringLiteral("GE TuffSat (KERN-X)"),     QStringLiteral("Novametrix (KERN-X)"),
            QStringLiteral("Nihon Kohden (KERN-X)"),   QStringLiteral("Philips/HP (KERN-X)"),
            QStringLiteral("Beijing Choice (KERN-X)")};
}

void fill(QComboBox* box)
{
    for (const QString& name : names())
        box->addItem(name);
}

bool isUsable(const QComboBox* box, int index)
{
    if (index < 0 || index >= box->count())
        return false;
    // The role under which a combo box's list keeps its items' flags.
    const QVariant flags = box->itemData(index, Qt::UserRole - 1);
    return !flags.isValid() || (flags.toInt() & Qt::ItemIsEnabled);
}

int usableIndex(QComboBox* box, int index, int entries)
{
    // A limit above the box's own count is cut to it: 25 on a box of 19 entries searches 19.
    const int count = entries < 0 ? box->count() : qMin(entries, box->count());
    if (index < 0)
        index = 0;
    if (index < count && isUsable(box, index))
        return index;
    // The search starts at 0, not after the refused index: if entries 0, 1 and 5 are disabled,
    // index 5 gives 2.
    for (int i = 0; i < count; ++i) {
        if (isUsable(box, i))
            return i;
    }
    box->setEnabled(false);
    return -1;
}

void storeChoice(QComboBox* box, int index, QString* name, quint8* monitorIndex)
{
    const int chosen = usableIndex(box, index);
    if (chosen < 0)
        return;
    *name = box->itemText(chosen);
    *monitorIndex = quint8(chosen);
}

} // namespace SpO2MonitorList
