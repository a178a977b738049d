/*
 * Supplies the texts and choices of a single-fault condition to the combo delegate base.
 */
#include "assets/SfcDelegate.h"

#include "testerdata/SingleFaultConditionString.h"

SfcDelegate::SfcDelegate(QObject* parent)
    : CodedComboDelegate(parent)
{
}

SfcDelegate::~SfcDelegate() = default;

QString SfcDelegate::text(int value) const
{
    return Zv::SingleFaultConditionString::toString(value);
}

QList<CodedComboDelegate::Entry> SfcDelegate::entries() const
{
    QList<Entry> list;
    // The codes are not consecutive, so a code is not its list position: 4 is the third entry.
    for (int value : {0, 2, 4, 8})
        list.append(Entry(value, text(value)));
    return list;
}
