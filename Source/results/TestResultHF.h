#pragma once

#include "results/TestResultBase.h"

#include <QList>

class QLineEdit;

// An HF leakage result of the electrosurgical analysers: the power setting and the load from
// the stored record, and the leakage current from the row's Result column.
class TestResultHF : public TestResultBase
{
    Q_OBJECT
public:
    explicit TestResultHF(QWidget* parent);
    ~TestResultHF() override;

    // Nothing at all for a null Data column (the result box stays empty too). Never cancels.
    bool loadResult(const ResultRow& row) override;

private:
    QList<QLineEdit*> m_boxes;
};
