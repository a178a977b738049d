#pragma once

#include <QVector>

class QByteArray;

// The points of one stored electrosurgical graph result (power graph, point-to-point power or
// current graph) as its graph shows them: per point the load, the measured value (power in W
// or current in mA) and the upper and lower limits, in the order stored.
struct EsuGraphPoints
{
    enum Measured { MeasuredPower, MeasuredCurrent };

    // False when the data held no element at all; such a graph is left as it is.
    bool read = false;
    QVector<double> load;
    QVector<double> measured;
    QVector<double> upper;
    QVector<double> lower;
    // False when there are points and every one carries the no-limit upper value and a lower
    // limit of 0.
    bool hasLimits = true;

    // From the Data column of a row of the kind: only elements of the id are points.
    // noUpperLimit is the upper value that stands for none (500 W, 8000 mA).
    static EsuGraphPoints fromData(const QByteArray& data, quint8 elementId, Measured measured, int noUpperLimit);
    // The same for the three kinds (227, 239, 242).
    static EsuGraphPoints powerGraph(const QByteArray& data);
    static EsuGraphPoints powerGraphP2P(const QByteArray& data);
    static EsuGraphPoints currentGraphP2P(const QByteArray& data);
};
