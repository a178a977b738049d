#pragma once

#include <QDataStream>

namespace Zv {

// Settings of the earth-bond and insulation steps: duration, pass/fail limit (scaled on the
// wire) and number of tests.
struct PnqDurationLimitFields
{
    quint8 duration = 2;
    double limit = 0.0;
    quint8 numberOfTests = 1;

    void writeFields(QDataStream& stream) const;
    void readFields(QDataStream& stream);
};

} // namespace Zv
