/*
 * Converts result elements into database row values, with NULL for absent ones. fromElement maps
 * one element to its columns; fromElements walks the list, sends ordinary tests straight through
 * it and folds a run of graph points into a single row. Neither takes ownership of the elements.
 */
#include "testerdata/PnqResultRow.h"

#include "testerdata/PnqEsaGraphResultFields.h"

#include <algorithm>

namespace Zv {

namespace {
QVariant nullWhenZero(int value)
{
    return value == 0 ? QVariant() : QVariant(value);
}

QVariant nullWhenEmpty(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QByteArray storedBytes(const PnqResultElementList& elements)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Version and byte order are fixed here so that the stored bytes do not depend on the Qt
    // library's defaults.
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
    writeResultElements(stream, elements);
    return bytes;
}

int pointsOfGraph(const PnqTestResultElement* element)
{
    // The minimum of 1 keeps a run from being empty, which would stall the loop in fromElements.
    const auto* graph = dynamic_cast<const PnqEsaGraphResultFields*>(element);
    return graph ? std::max<int>(1, graph->u8NumResults) : 1;
}
} // namespace

PnqResultRow PnqResultRow::fromElement(PnqTestResultElement& element)
{
    PnqResultRow row;
    row.testId = element.id;
    row.status = element.status();
    row.resultLimit = double(element.limit());
    row.result = double(element.result());
    // Bits 6-7 of a status byte can hold 3, which names no mode: stored as NULL like 0.
    const int acDc = element.acDc();
    row.resultACDC = acDc == 1 ? QVariant(true) : acDc == 2 ? QVariant(false) : QVariant();
    const int relation = element.relation();
    row.resultGreaterThan = relation == -1 ? QVariant() : QVariant(relation == 1);
    // Conditions of 0x05 give a fault condition of 4 and a polarity of 1.
    row.singleFaultCondition = nullWhenZero(element.conditions() & 0x0E);
    row.mainsPolarity = nullWhenZero(element.conditions() & 0x01);
    row.patientConnection = nullWhenZero(element.patientConnection());
    row.patientAuxConnection = nullWhenZero(element.patientAuxConnection());
    row.customName = nullWhenEmpty(element.testName());
    row.customUnits = nullWhenEmpty(element.testUnits());
    row.data = storedBytes({&element});
    return row;
}

QList<PnqResultRow> PnqResultRow::fromElements(const PnqResultElementList& elements)
{
    QList<PnqResultRow> rows;
    int i = 0;
    while (i < elements.size()) {
        PnqTestResultElement* first = elements.at(i);
        if (!isGraphTest(first->id)) {
            rows << fromElement(*first);
            ++i;
            continue;
        }
        const int wanted = pointsOfGraph(first);
        PnqResultElementList run;
        int status = 1;
        for (int j = i; j < elements.size() && run.size() < wanted && elements.at(j)->id == first->id; ++j) {
            const int s = elements.at(j)->status();
            // Status leaves 1 only once: points 1, 3, 2 give 3, and an info point (4) leaves it
            // unchanged.
            if (status == 1 && s == 2)
                status = 2;
            else if (status == 1 && s == 3)
                status = 3;
            run << elements.at(j);
        }
        // fromElement stored the last point alone, so status and data are replaced with those of
        // the whole run.
        PnqResultRow row = fromElement(*run.last());
        row.status = status;
        row.data = storedBytes(run);
        rows << row;
        i += run.size();
    }
    return rows;
}

} // namespace Zv
