/*
 * Packs the three choices into a table index and keeps it with its code.
 */
#include "stepeditors/EsaConfigurationCode.h"

#include "stepeditors/EsaTestConfigurationCodes.h"

void EsaConfigurationCode::set(bool monopolar, bool cut, int kind)
{
    // Monopolar coag with an external load: 2 + 1 + 4 = 7, code "0222".
    m_entry = (monopolar ? 2 : 0) + (cut ? 0 : 1) + (kind == ExternalLoad ? 4 : 0);
    m_code = EsaTestConfigurationCodes::code(m_entry);
}
