#pragma once

namespace Zv {
struct PnqTestSequenceElement;
}

// The electrosurgical mode (0 cut, 1 coag) and polarity (0 monopolar, 1 bipolar) a sequence step
// was run with, as the result views and the certificates name them; -1 where a step does not
// say. The HF leakage step keeps a position in the analyser's test-configuration list, which
// the registered decoder (EsaTestConfiguration) turns into both; unregistered, HF steps carry
// no mode.
class EsuStepMode
{
public:
    // HF leakage (225) through the decoder of its stored configuration minus 1; continuous,
    // external-load and graph power and current steps (226, 227, 228, 238 to 243) from their
    // cut/coag and monopolar/bipolar fields; -1 and -1 for any other step and for none.
    static void modeOfStep(const Zv::PnqTestSequenceElement* step, int& mode, int& polarity);
};
