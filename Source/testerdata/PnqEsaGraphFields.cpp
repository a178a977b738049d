/*
 * Fills in default reference curves and streams the sweep settings together with both curves. The
 * record is 175 bytes long whatever the counts say; a count only marks how many leading slots
 * belong to its curve. Clearing the slots past the counts is a separate step that neither
 * streaming method performs.
 */
#include "testerdata/PnqEsaGraphFields.h"

#include <algorithm>

namespace Zv {

// Both default curves use the same 11 loads, 90 apart from 100 to 1000, and each lower value is
// two thirds of the upper one, such as 40 against 60.
PnqEsaGraphFields::PnqEsaGraphFields()
{
    static const quint16 loads[] = {100, 190, 280, 370, 460, 550, 640, 730, 820, 910, 1000};
    static const quint16 upper[] = {60, 180, 360, 360, 318, 276, 234, 192, 150, 108, 66};
    static const quint16 lower[] = {40, 120, 240, 240, 212, 184, 156, 128, 100, 72, 44};
    // Must equal the length of the tables above; slots 11 to 19 keep their zero initialisers.
    upperCount = lowerCount = 11;
    std::copy(std::begin(upper), std::end(upper), upperValues);
    std::copy(std::begin(loads), std::end(loads), upperLoads);
    std::copy(std::begin(lower), std::end(lower), lowerValues);
    std::copy(std::begin(loads), std::end(loads), lowerLoads);
}

void PnqEsaGraphFields::clearSlotsPastCounts()
{
    // A count read from a stream can be as high as 255, so it is limited to the slot count to keep
    // the fill inside the array. The stored count stays as it was.
    const int upperPoints = std::min<int>(upperCount, CurveSlots);
    const int lowerPoints = std::min<int>(lowerCount, CurveSlots);
    std::fill(upperValues + upperPoints, upperValues + CurveSlots, 0);
    std::fill(upperLoads + upperPoints, upperLoads + CurveSlots, 0);
    std::fill(lowerValues + lowerPoints, lowerValues + CurveSlots, 0);
    std::fill(lowerLoads + lowerPoints, lowerLoads + CurveSlots, 0);
}

void PnqEsaGraphFields::writeFields(QDataStream& stream) const
{
    stream << cutCoag << startLoad << startDelay << endLoad << onTime << offTime << power << testPoints << upperCount;
    for (quint16 v : upperValues)
        stream << v;
    for (quint16 v : upperLoads)
        stream << v;
    // The mode travels between the two curves, not beside the other settings, and the reader
    // follows the same order.
    stream << mode << lowerCount;
    for (quint16 v : lowerValues)
        stream << v;
    for (quint16 v : lowerLoads)
        stream << v;
}

void PnqEsaGraphFields::readFields(QDataStream& stream)
{
    stream >> cutCoag >> startLoad >> startDelay >> endLoad >> onTime >> offTime >> power >> testPoints >> upperCount;
    for (quint16& v : upperValues)
        stream >> v;
    for (quint16& v : upperLoads)
        stream >> v;
    stream >> mode >> lowerCount;
    for (quint16& v : lowerValues)
        stream >> v;
    for (quint16& v : lowerLoads)
        stream >> v;
}

} // namespace Zv
