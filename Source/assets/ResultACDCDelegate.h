/*
 * Declares a delegate that adds just the texts and choices of an AC/DC mode to CodedComboDelegate.
 */
#pragma once

#include "assets/CodedComboDelegate.h"

// AC/DC mode of a result.
class ResultACDCDelegate : public CodedComboDelegate
{
    Q_OBJECT
public:
    explicit ResultACDCDelegate(QObject* parent = nullptr);
    ~ResultACDCDelegate() override;

protected:
    QString text(int value) const override;
    QList<Entry> entries() const override;
};
