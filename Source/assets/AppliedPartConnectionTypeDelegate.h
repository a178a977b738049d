#pragma once

#include "assets/CodedComboDelegate.h"

// Patient-connection class of an applied part: "Type B", "Type BF" or "Type CF".
class AppliedPartConnectionTypeDelegate : public CodedComboDelegate
{
    Q_OBJECT
public:
    explicit AppliedPartConnectionTypeDelegate(QObject* parent = nullptr);
    ~AppliedPartConnectionTypeDelegate() override;

protected:
    QString text(int value) const override;
    QList<Entry> entries() const override;
};
