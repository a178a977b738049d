#pragma once

#include "results/TestResultBase.h"

#include <QList>

class QLineEdit;

// An external-load power result with the peak-to-peak voltage (point to point): the load as a scaled value.
class TestResultPowerExtP2P : public TestResultBase
{
    Q_OBJECT
public:
    explicit TestResultPowerExtP2P(QWidget* parent);
    ~TestResultPowerExtP2P() override;

    // Shows the first record of the Data column; nothing for a null column. Never cancels.
    bool loadResult(QSqlQuery& query) override;

protected:
    // Under another form name (the current results).
    TestResultPowerExtP2P(QWidget* parent, const QString& formName);

private:
    QList<QLineEdit*> m_boxes;
};
