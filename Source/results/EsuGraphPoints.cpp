/*
 * Decodes the stored elements of a graph result into parallel vectors. The three named functions
 * differ only in the element id, the measured quantity and the no-limit value they give fromData,
 * which does the work. Each accepted element adds one entry to all four vectors, so an index means
 * the same point in each.
 */
#include "results/EsuGraphPoints.h"

#include "testerdata/PnqEsaResultElement.h"
#include "testerdata/PnqResultElements.h"

#include <QByteArray>
#include <QDataStream>

EsuGraphPoints EsuGraphPoints::fromData(const QByteArray& data, quint8 elementId, Measured measured, int noUpperLimit)
{
    EsuGraphPoints points;
    Zv::PnqResultElementList elements;
    QDataStream stream(data);
    Zv::readResultElements(stream, elements);
    if (elements.isEmpty())
        return points;
    // Set before the ids are looked at: data holding only other elements counts as read, gives
    // empty vectors and so empties the curves when shown.
    points.read = true;

    int withoutUpper = 0;
    int withoutLower = 0;
    for (const Zv::PnqTestResultElement* element : qAsConst(elements)) {
        if (element->id != elementId)
            continue;
        const auto* limits = dynamic_cast<const Zv::PnqEsaGraphResultFields*>(element);
        double load = 0;
        double watts = 0;
        double milliamps = 0;
        if (const auto* p2p = dynamic_cast<const Zv::PnqEsaP2PResultFields<quint16>*>(element)) {
            load = p2p->LoadResistance;
            watts = p2p->WattResult;
            milliamps = p2p->mARmsResult;
        } else if (const auto* power = dynamic_cast<const Zv::PnqEsaPowerResultFields<quint16>*>(element)) {
            load = power->LoadResistance;
            watts = power->WattResult;
            milliamps = power->mARmsResult;
        } else {
            continue;
        }
        if (!limits)
            continue;
        points.load.append(load);
        points.measured.append(measured == MeasuredPower ? watts : milliamps);
        points.upper.append(limits->UpperLimit);
        points.lower.append(limits->LowerLimit);
        if (limits->UpperLimit == noUpperLimit)
            ++withoutUpper;
        if (limits->LowerLimit == 0)
            ++withoutLower;
    }
    // The points hold copies of the numbers, so the elements, owned here, can go.
    qDeleteAll(elements);

    // Three points with upper limits 500, 500 and 400 under a no-limit value of 500 count 2 of 3,
    // so hasLimits stays true.
    const int count = points.load.size();
    if (count > 0 && withoutUpper == count && withoutLower == count)
        points.hasLimits = false;
    return points;
}

EsuGraphPoints EsuGraphPoints::powerGraph(const QByteArray& data)
{
    return fromData(data, 227, MeasuredPower, 500);
}

EsuGraphPoints EsuGraphPoints::powerGraphP2P(const QByteArray& data)
{
    return fromData(data, 239, MeasuredPower, 500);
}

EsuGraphPoints EsuGraphPoints::currentGraphP2P(const QByteArray& data)
{
    return fromData(data, 242, MeasuredCurrent, 8000);
}
