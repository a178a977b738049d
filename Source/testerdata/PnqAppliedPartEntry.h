#pragma once

#include <QString>

namespace Zv {

// One applied part as a tester data record carries it; 0 connections marks an empty entry.
struct PnqAppliedPartEntry
{
    int numberOfConnections = 0;
    int connectionClass = 0; // patient connection type: 1 B, 2 BF, 3 CF
    QString name;            // at most 25 characters
};

} // namespace Zv
