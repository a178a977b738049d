/*
 * Declares a delegate that adds just the texts and choices of a single-fault condition to
 * CodedComboDelegate.
 */
#pragma once

#include "assets/CodedComboDelegate.h"

// Single-fault condition of a result.
class SfcDelegate : public CodedComboDelegate
{
    Q_OBJECT
public:
    explicit SfcDelegate(QObject* parent = nullptr);
    ~SfcDelegate() override;

protected:
    QString text(int value) const override;
    QList<Entry> entries() const override;
};
