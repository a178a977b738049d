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
    // A name for every stored value apart from the others: the model a download stores under a
    // family's second value is named on its own (2 "Halvern TX8", 2048 "Halvern TX8+", 4096 the
    // Dextan's second code), where toString gives two values one family name. Any other value is
    // named as toString names it.
    static QString distinctName(int type);
};

} // namespace Zv
