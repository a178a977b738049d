#pragma once

#include <QString>
#include <QStringList>

// The electrosurgical analyser's four-digit test-configuration codes: entries 0 to 7 name the
// power and current steps (see EsaConfigurationCode), entries 8 to 28 the 21 HF leakage
// configurations in the order the HF editor lists them. The second digit is the polarity ("1"
// bipolar, "2" monopolar), the third the cut/coag choice ("1" cut, "2" coag). The table is
// constant data, there before anything runs.
namespace EsaTestConfigurationCodes {

enum { Count = 29, FirstHf = 8, HfCount = 21 };

// The code of an entry; empty outside 0 to 28.
QString code(int entry);
// The 21 HF leakage codes in list order (the HF step stores list position + 1).
QStringList hfCodes();

} // namespace EsaTestConfigurationCodes

// The polarity (0 monopolar, 1 bipolar) and cut/coag choice (0 cut, 1 coag) of the HF
// configuration at list position `index` (the stored configuration number minus 1); both -1
// for a position outside 0 to 20, and either -1 where its digit says neither.
void decodeEsaTestConfiguration(int index, int* polarity, int* cutCoag);
