#pragma once

#include "assets/CodedComboDelegate.h"

// Instrument family of a test instrument or sequence, by the tester's name.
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
