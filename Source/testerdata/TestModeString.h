#pragma once

#include <QCoreApplication>
#include <QString>

namespace Zv {

// Text of a test mode.
class TestModeString
{
    Q_DECLARE_TR_FUNCTIONS(Zv::TestModeString)
public:
    static QString toString(int mode);
};

} // namespace Zv
