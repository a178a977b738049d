#include "assets/InstrumentTypeDelegate.h"

#include "testerdata/InstrumentTypeString.h"

InstrumentTypeDelegate::InstrumentTypeDelegate(QObject* parent)
    : CodedComboDelegate(parent)
{
}

InstrumentTypeDelegate::~InstrumentTypeDelegate() = default;

QString InstrumentTypeDelegate::text(int value) const
{
    // Every stored value apart: a TX8+ a download stored is not shown as the TX6+/TX8+ entered by hand.
    return Zv::InstrumentTypeString::distinctName(value);
}

QList<CodedComboDelegate::Entry> InstrumentTypeDelegate::entries() const
{
    QList<Entry> list;
    for (int value : {0, 1, 4, 8, 16, 32, 64, 128, 256, 512, 1024})
        list.append(Entry(value, text(value)));
    return list;
}
