#pragma once

#include <QCoreApplication>
#include <QString>

namespace Zv {

// Text of a result status.
class StatusString
{
    Q_DECLARE_TR_FUNCTIONS(Zv::StatusString)
public:
    static QString toString(int status);
};

} // namespace Zv
