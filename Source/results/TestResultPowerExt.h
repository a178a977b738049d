#pragma once

#include "results/TestResultBase.h"

#include <QList>

class QLineEdit;

// An external-load power result of the electrosurgical analysers: as the continuous one, with the load as a scaled value (fractions of an ohm).
class TestResultPowerExt : public TestResultBase
{
    Q_OBJECT
public:
    explicit TestResultPowerExt(QWidget* parent);
    ~TestResultPowerExt() override;

    // Shows the first record of the Data column; nothing for a null column. Never cancels.
    bool loadResult(QSqlQuery& query) override;

private:
    QList<QLineEdit*> m_boxes;
};
