/*
 * Names a polarity code for display and offers codes 0 and 1 as entries, labelled through the same
 * text(), so that both use the same wording.
 */
#include "assets/MainsPolarityDelegate.h"

#include "testerdata/MainsPolarityString.h"

MainsPolarityDelegate::MainsPolarityDelegate(QObject* parent)
    : CodedComboDelegate(parent)
{
}

MainsPolarityDelegate::~MainsPolarityDelegate() = default;

QString MainsPolarityDelegate::text(int value) const
{
    return Zv::MainsPolarityString::toString(value);
}

QList<CodedComboDelegate::Entry> MainsPolarityDelegate::entries() const
{
    QList<Entry> list;
    for (int value : {0, 1})
        list.append(Entry(value, text(value)));
    return list;
}
