#pragma once

#include <QString>

#include <memory>

namespace Sq {
struct Element;
}

// One row of the version-1 TestSequence table: one step of an asset's sequence.
struct V1SequenceRow
{
    QString assetIdentifier; // AId, trimmed
    QString name;            // Name, trimmed
    QString equipmentClass;  // Class, as read
    int type = 0;            // the step's test element id
    int duration = 0;
    QString limit;
    int numberOfTimes = 0;
    QString sfc;
    int testCondition = 0;
    QString bLimit;
    QString cLimit;

    // Equipment class of the sequence: exactly "I" 1, exactly "II" 2, anything else 0.
    int equipmentClassNumber() const;
    // The converted step; null when the row's type has no step kind.
    std::unique_ptr<Sq::Element> element() const;
};
