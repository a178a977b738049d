#pragma once

#include <QCoreApplication>
#include <QString>

namespace Zv {

// Text of one single-fault condition bit.
class SingleFaultConditionString
{
    Q_DECLARE_TR_FUNCTIONS(Zv::SingleFaultConditionString)
public:
    static QString toString(int condition);
};

} // namespace Zv
