#pragma once

#include "testerdata/PnqResultElements.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

namespace Zv {

// The values of one Result row as a downloaded result element gives them. A null QVariant
// stands for SQL NULL.
struct PnqResultRow
{
    int testId = 0;
    QVariant status;
    QVariant resultLimit;
    QVariant result;
    QVariant resultACDC;           // true AC, false DC, NULL combined
    QVariant resultGreaterThan;    // true greater-than, false another relation, NULL none
    QVariant singleFaultCondition; // condition bits 2, 4, 8; NULL when none
    QVariant mainsPolarity;        // 1 reversed; NULL when normal
    QVariant patientConnection;
    QVariant patientAuxConnection;
    QVariant customName;
    QVariant customUnits;
    QByteArray data;               // the element written back, big-endian, without terminator

    // The row of one element.
    static PnqResultRow fromElement(PnqTestResultElement& element);

    // The rows of a result list: one per element, and one per graph run. An element of a graph
    // test (ids 227, 239, 242) starts a run of as many consecutive points of the same id as its
    // number of points says (at least itself; fewer when the list ends or another test follows).
    // The run's row takes its columns from the last point and its status from the points (the
    // first failed or skipped point decides, else pass), and stores every point in Data. The
    // next row starts after the run.
    static QList<PnqResultRow> fromElements(const PnqResultElementList& elements);

    static bool isGraphTest(int id) { return id == 227 || id == 239 || id == 242; }
};

} // namespace Zv
