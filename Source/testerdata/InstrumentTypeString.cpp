#include "testerdata/InstrumentTypeString.h"

namespace Zv {

QString InstrumentTypeString::toString(int type)
{
    switch (type) {
    case 1:
    case 2:
        return QStringLiteral("Halvern TX6/TX8");
    case 4:
        return QStringLiteral("Halvern Presk");
    case 8:
        return QStringLiteral("Halvern Oxlet");
    case 16:
        return QStringLiteral("Halvern Merrit");
    case 32:
        return QStringLiteral("Halvern ESA-EX9");
    case 64:
        return QStringLiteral("Halvern ESA-EX9+");
    case 128:
        return QStringLiteral("Halvern Calvor");
    case 256:
    case 4096:
        return QStringLiteral("Halvern Dextan");
    case 512:
        return QStringLiteral("Halvern Irvena");
    case 1024:
    case 2048:
        return QStringLiteral("Halvern TX6+/TX8+");
    case 8192:
        return QStringLiteral("Halvern Dextan DX7");
    case 0:
        return tr("", "Name for unknown tester");
    default:
        return QStringLiteral("?");
    }
}

QString InstrumentTypeString::distinctName(int type)
{
    switch (type) {
    case 2:
        return QStringLiteral("Halvern TX8");
    case 2048:
        return QStringLiteral("Halvern TX8+");
    case 4096:
        //: Name of the Dextan defibrillator analyser stored under its second type value, told apart
        //: from the one stored under its first; %1 is the analyser's name
        return tr("%1, second code").arg(toString(type));
    default:
        return toString(type);
    }
}

} // namespace Zv
