/*
 * Adapts the coded combo delegate to equipment classes by overriding its value text and its list
 * of choices.
 */
#pragma once

#include "assets/CodedComboDelegate.h"

// Equipment class of a test sequence.
class EquipmentClassDelegate : public CodedComboDelegate
{
    Q_OBJECT
public:
    explicit EquipmentClassDelegate(QObject* parent = nullptr);
    ~EquipmentClassDelegate() override;

protected:
    QString text(int value) const override;
    QList<Entry> entries() const override;
};
