#pragma once

#include <functional>

// The meaning of an HF leakage step's stored test configuration comes from the electrosurgical
// step editors, which sit above the result views: they register their decoder at start-up.
namespace EsaTestConfiguration {

// Sets polarity (0 monopolar, 1 bipolar) and mode (0 cut, 1 coag) for a position of the
// configuration list, each -1 when the position does not say.
using Decoder = std::function<void(int index, int* polarity, int* mode)>;
void setDecoder(Decoder decoder);

// Both -1 first; then the registered decoder's answer, when one is registered.
void decode(int index, int* polarity, int* mode);

} // namespace EsaTestConfiguration
