#pragma once

#include <QCoreApplication>
#include <QString>

namespace Zv {

// Text of the AC/DC mode of a result.
class ResultACDCString
{
    Q_DECLARE_TR_FUNCTIONS(Zv::ResultACDCString)
public:
    static QString toString(int mode);
};

} // namespace Zv
