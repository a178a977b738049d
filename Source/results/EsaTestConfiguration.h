#pragma once

// The meaning of an HF leakage step's stored test configuration, read from the electrosurgical
// analyser's table of test-configuration codes (stepeditors/EsaTestConfigurationCodes, in the
// step editors' library without widgets).
namespace EsaTestConfiguration {

// Sets polarity (0 monopolar, 1 bipolar) and mode (0 cut, 1 coag) for a position of the
// configuration list, each -1 when the position does not say.
void decode(int index, int* polarity, int* mode);

} // namespace EsaTestConfiguration
