#pragma once

#include <QByteArray>
#include <QString>

// What a test run on a channel of the infusion analyser leaves for its Result row when it ends:
// the status (1 pass, anything else fail), the stored result record (IrvenaResultData's layout;
// none for a user test) and a user test's name, units and value.
struct IrvenaTestOutcome
{
    int status = 0;
    QByteArray data;
    QString customName;
    QString customUnits;
    double value = 0.0;
};
