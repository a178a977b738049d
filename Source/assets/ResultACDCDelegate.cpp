/*
 * Supplies the texts and the choices 0, 1 and 2 of an AC/DC cell to the combo delegate base;
 * entries() labels its choices through text(), so the two agree.
 */
#include "assets/ResultACDCDelegate.h"

#include "testerdata/ResultACDCString.h"

ResultACDCDelegate::ResultACDCDelegate(QObject* parent)
    : CodedComboDelegate(parent)
{
}

ResultACDCDelegate::~ResultACDCDelegate() = default;

QString ResultACDCDelegate::text(int value) const
{
    return Zv::ResultACDCString::toString(value);
}

QList<CodedComboDelegate::Entry> ResultACDCDelegate::entries() const
{
    QList<Entry> list;
    for (int value : {0, 1, 2})
        list.append(Entry(value, text(value)));
    return list;
}
