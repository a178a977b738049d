/*
 * Construction raises a process-wide count for the guard's name, destruction lowers it; below 2,
 * isFirst() sees no other live guard of that name.
 */
#include "support/ReentrancyGuard.h"

#include <QHash>

namespace Zv {

namespace {
QHash<QString, int>& guardCounts()
{
    static QHash<QString, int> counts;
    return counts;
}
} // namespace

ReentrancyGuard::ReentrancyGuard(const QString& name)
    : m_name(name)
{
    ++guardCounts()[m_name];
}

ReentrancyGuard::~ReentrancyGuard()
{
    --guardCounts()[m_name];
}

bool ReentrancyGuard::isFirst() const
{
    return guardCounts().value(m_name) < 2;
}

} // namespace Zv
