/*
 * Maps reported tester names to instrument type bits, and widens a type to the mask of types that
 * share its global sequences. Both functions are lookups over constant tables and keep nothing
 * between calls.
 */
#include "testerdata/Enumerations.h"

namespace Zv {

int instrumentTypeFromName(const QString& name)
{
    struct Entry
    {
        const char* name;
        int type;
    };
    // Order matters only for the prefix rule; the first match wins.
    static const Entry exact[] = {
        {"Halvern TX6/TX8", InstrumentTX6TX8},
        {"Halvern TX6", InstrumentTX6TX8},
        {"HalvernTX6", InstrumentTX6TX8},
        {"Halvern TX8", InstrumentTX8},
    };
    for (const Entry& e : exact) {
        if (name == QLatin1String(e.name))
            return e.type;
    }
    // A prefix test, so text after this stem does not matter; names in the two tables must match
    // in full.
    if (name.startsWith(QLatin1String("Halvern Merrit"), Qt::CaseSensitive))
        return InstrumentMerrit;
    static const Entry rest[] = {
        {"Halvern Presk", InstrumentPresk},
        {"Halvern Oxlet", InstrumentOxlet},
        {"Halvern ESA-EX9", InstrumentEsaEx9},
        {"Halvern ESA-EX9+", InstrumentEsaEx9Plus},
        {"Halvern EX9", InstrumentEsaEx9},
        {"Halvern EX9+", InstrumentEsaEx9Plus},
        {"Halvern Calvor", InstrumentCalvor},
        {"Halvern Dextan", InstrumentDextan},
        {"Halvern Irvena", InstrumentIrvena},
        {"Halvern TX6+/TX8+", InstrumentTX6TX8Plus},
        {"Halvern TX6+", InstrumentTX6TX8Plus},
        {"Halvern TX8+", InstrumentTX8Plus},
        {"Halvern Dextan DX7", InstrumentDextanDX7},
    };
    // Whole-string comparison keeps the plus models apart: "Halvern EX9" gives 32, "Halvern EX9+"
    // gives 64.
    for (const Entry& e : rest) {
        if (name == QLatin1String(e.name))
            return e.type;
    }
    return InstrumentNone;
}

int sequenceSharingTypes(int instrumentType)
{
    static const int families[] = {InstrumentTX6TX8 | InstrumentTX8, InstrumentTX6TX8Plus | InstrumentTX8Plus,
                                   InstrumentDextan | InstrumentDextanSecond};
    for (int family : families) {
        // Matches when all bits of the type lie inside the family: 2 & 3 is 2, so TX8 yields 3.
        // Zero is ruled out first because it would pass this subset test for the first family.
        if (instrumentType != 0 && (instrumentType & family) == instrumentType)
            return family;
    }
    return instrumentType;
}

} // namespace Zv
