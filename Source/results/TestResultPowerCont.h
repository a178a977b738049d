#pragma once

#include "results/TestResultBase.h"

#include <QList>

class QLineEdit;

// A continuous power result of the electrosurgical analysers: the power setting, the load in whole ohms and what was measured.
class TestResultPowerCont : public TestResultBase
{
    Q_OBJECT
public:
    explicit TestResultPowerCont(QWidget* parent);
    ~TestResultPowerCont() override;

    // Shows the first record of the Data column; nothing for a null column. Never cancels.
    bool loadResult(QSqlQuery& query) override;

private:
    QList<QLineEdit*> m_boxes;
};
