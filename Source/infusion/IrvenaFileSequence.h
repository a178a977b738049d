#pragma once

#include "infusion/IrvenaTestSettings.h"

#include <QString>
#include <QVector>

// One global test sequence of a sequence data file (mode 1): its name and its tests in order.
struct IrvenaFileSequence
{
    QString name;
    QVector<IrvenaTestSettings> items;
};
