#pragma once

#include <QCoreApplication>
#include <QString>

namespace Zv {

// Tester name of one instrument-family flag (the names themselves are not translated).
class InstrumentTypeString
{
    Q_DECLARE_TR_FUNCTIONS(Zv::InstrumentTypeString)
public:
    static QString toString(int type);
};

} // namespace Zv
