/*
 * Gives the base combo delegate its codes and labels. entries() takes each label from text(), so
 * the list offers the same wording that text() returns for a stored code.
 */
#include "assets/AppliedPartConnectionTypeDelegate.h"

#include "testerdata/PatientConnectionTypeString.h"

AppliedPartConnectionTypeDelegate::AppliedPartConnectionTypeDelegate(QObject* parent)
    : CodedComboDelegate(parent)
{
}

AppliedPartConnectionTypeDelegate::~AppliedPartConnectionTypeDelegate() = default;

QString AppliedPartConnectionTypeDelegate::text(int value) const
{
    return Zv::PatientConnectionTypeString::toString(value, false);
}

QList<CodedComboDelegate::Entry> AppliedPartConnectionTypeDelegate::entries() const
{
    QList<Entry> list;
    for (int value : {1, 2, 3})
        list.append(Entry(value, text(value)));
    return list;
}
