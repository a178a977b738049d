#pragma once

#include "results/TestResultBase.h"

#include <QList>

class QLineEdit;

// A continuous power result with the peak-to-peak voltage (point to point): the power setting, the load in whole ohms and what was measured.
class TestResultPowerContP2P : public TestResultBase
{
    Q_OBJECT
public:
    explicit TestResultPowerContP2P(QWidget* parent);
    ~TestResultPowerContP2P() override;

    // Shows the first record of the Data column; nothing for a null column. Never cancels.
    bool loadResult(QSqlQuery& query) override;

protected:
    // Under another form name (the current results).
    TestResultPowerContP2P(QWidget* parent, const QString& formName);

private:
    QList<QLineEdit*> m_boxes;
};
