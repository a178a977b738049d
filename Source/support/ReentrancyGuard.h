#pragma once

#include <QString>

namespace Zv {

// Counts the live guards of one section name, so that a handler can tell that it was entered
// again while still running.
class ReentrancyGuard
{
public:
    explicit ReentrancyGuard(const QString& name);
    ~ReentrancyGuard();
    ReentrancyGuard(const ReentrancyGuard&) = delete;
    ReentrancyGuard& operator=(const ReentrancyGuard&) = delete;

    bool isFirst() const;

private:
    QString m_name;
};

} // namespace Zv
