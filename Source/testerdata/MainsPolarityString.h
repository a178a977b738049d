#pragma once

#include <QCoreApplication>
#include <QString>

namespace Zv {

// Text of the mains polarity of a result.
class MainsPolarityString
{
    Q_DECLARE_TR_FUNCTIONS(Zv::MainsPolarityString)
public:
    static QString toString(int polarity);
};

} // namespace Zv
