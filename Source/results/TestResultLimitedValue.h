#pragma once

#include "results/TestResultBase.h"

class QLineEdit;

// What the earth bond and insulation results share: the measured value and its limit, each
// with its unit, in the application's number locale.
class TestResultLimitedValue : public TestResultBase
{
    Q_OBJECT
public:
    // Never cancels.
    bool loadResult(const ResultRow& row) override;

protected:
    // Captions translated by the class; boxes that take typing keep nothing of it.
    TestResultLimitedValue(QWidget* parent, const QString& formName, const QString& resultCaption,
                           const QString& limitCaption, const QString& unit, bool readOnly);

private:
    QLineEdit* m_result;
    QLineEdit* m_limit;
};
