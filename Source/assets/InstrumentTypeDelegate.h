#pragma once

#include "assets/CodedComboDelegate.h"

// Instrument type of a test instrument, sequence or result set, by the tester's name, each stored
// value by a name of its own (InstrumentTypeString::distinctName).
class InstrumentTypeDelegate : public CodedComboDelegate
{
    Q_OBJECT
public:
    explicit InstrumentTypeDelegate(QObject* parent = nullptr);
    ~InstrumentTypeDelegate() override;

protected:
    QString text(int value) const override;
    QList<Entry> entries() const override;
};
