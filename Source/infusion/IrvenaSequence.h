#pragma once

#include "infusion/IrvenaSequenceTest.h"

#include <QString>
#include <QVector>

// An infusion test sequence in memory: its name and its tests in order.
struct IrvenaSequence
{
    QString name;
    QVector<IrvenaSequenceTest> tests;
};
