/*
 * Hands the decoding of a configuration position to the step editors' code table.
 */
#include "results/EsaTestConfiguration.h"

#include "stepeditors/EsaTestConfigurationCodes.h"

namespace EsaTestConfiguration {

void decode(int index, int* polarity, int* mode)
{
    decodeEsaTestConfiguration(index, polarity, mode);
}

} // namespace EsaTestConfiguration
