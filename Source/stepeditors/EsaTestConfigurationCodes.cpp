/*
 * Keeps the code table and reads it in two ways: by entry number, and by position in the HF part
 * that starts at FirstHf. The decoder goes back through code() and takes its answers from the
 * digits, so the table is the single source for both.
 */
#include "stepeditors/EsaTestConfigurationCodes.h"

namespace {

// The last five HF entries follow "2222" out of numeric order, as the analyser numbers them.
const char* const esaConfigurationCodeTable[EsaTestConfigurationCodes::Count] = {
    "0110", "0120", "0210", "0220", "0112", "0122", "0212", "0222",
    "1111", "1112", "1121", "1122", "1211", "1212", "1221", "1222",
    "2111", "2112", "2121", "2122", "2211", "2212", "2221", "2222",
    "2113", "2114", "2115", "2213", "2223",
};

} // namespace

namespace EsaTestConfigurationCodes {

QString code(int entry)
{
    if (entry < 0 || entry >= Count)
        return QString();
    return QString::fromLatin1(esaConfigurationCodeTable[entry]);
}

QStringList hfCodes()
{
    QStringList codes;
    // Table order is kept, so position 0 is entry 8, "1111", and position 20 is entry 28, "2223".
    for (int entry = FirstHf; entry < Count; ++entry)
        codes << code(entry);
    return codes;
}

} // namespace EsaTestConfigurationCodes

void decodeEsaTestConfiguration(int index, int* polarity, int* cutCoag)
{
    *polarity = -1;
    *cutCoag = -1;
    if (index < 0 || index >= EsaTestConfigurationCodes::HfCount)
        return;
    // Position 19 is entry 27, "2213": polarity 0 from its second digit and cut/coag 0 from its
    // third.
    const QString text = EsaTestConfigurationCodes::code(EsaTestConfigurationCodes::FirstHf + index);
    if (text.size() <= 3)
        return;
    // The two digits map in opposite directions: here "1" gives 1 and "2" gives 0, below "1" gives
    // 0 and "2" gives 1.
    if (text.at(1) == QLatin1Char('1'))
        *polarity = 1;
    else if (text.at(1) == QLatin1Char('2'))
        *polarity = 0;
    if (text.at(2) == QLatin1Char('1'))
        *cutCoag = 0;
    else if (text.at(2) == QLatin1Char('2'))
        *cutCoag = 1;
}
