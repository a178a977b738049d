#pragma once

#include <QPointF>

namespace DX7 {

// Turns a point of a pulse curve (time in ms, voltage in V) into the current through the load
// in milliamperes: y divided by the load in ohms, times 1000, x unchanged. A load of 0 gives a
// point that is not finite, which the plots leave out.
class VoltsToMilliamps
{
public:
    explicit VoltsToMilliamps(const float& load) : m_load(load) {}
    void operator()(QPointF& point) const { point.setY(point.y() / double(m_load) * 1000); }

private:
    const float& m_load;
};

} // namespace DX7
