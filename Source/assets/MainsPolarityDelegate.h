#pragma once

#include "assets/CodedComboDelegate.h"

// Mains polarity of a result: "Reversed" for 1, otherwise "Normal".
class MainsPolarityDelegate : public CodedComboDelegate
{
    Q_OBJECT
public:
    explicit MainsPolarityDelegate(QObject* parent = nullptr);
    ~MainsPolarityDelegate() override;

protected:
    QString text(int value) const override;
    QList<Entry> entries() const override;
};
