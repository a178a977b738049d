/*
 * Reads mode and polarity from a sequence step by choosing the settings type from its id and
 * checking it with a cast, so a mismatch leaves both at -1.
 */
#include "results/EsuStepMode.h"

#include "results/EsaTestConfiguration.h"
#include "testerdata/PnqEsaGraphFields.h"
#include "testerdata/PnqEsaLoadStepFields.h"
#include "testerdata/PnqTestSequenceElementESAHfTest.h"

// Cut/coag and monopolar/bipolar of a step whose settings are of the given kind.
template <class Fields>
static void esuStepModeOfFields(const Zv::PnqTestSequenceElement* step, int& mode, int& polarity)
{
    if (auto fields = dynamic_cast<const Fields*>(step)) {
        // The names cross: the step's own mode field holds the polarity.
        mode = fields->cutCoag;
        polarity = fields->mode;
    }
}

void EsuStepMode::modeOfStep(const Zv::PnqTestSequenceElement* step, int& mode, int& polarity)
{
    mode = -1;
    polarity = -1;
    if (!step)
        return;
    switch (step->id) {
    case 225:
        // Stored configurations count from 1 and list positions from 0, so 1 becomes position 0;
        // the decoder takes polarity first.
        if (auto hf = dynamic_cast<const Zv::PnqTestSequenceElementESAHfTest*>(step))
            EsaTestConfiguration::decode(int(hf->testConfiguration) - 1, &polarity, &mode);
        break;
    case 226:
    case 238:
    case 241:
        esuStepModeOfFields<Zv::PnqEsaContinuousFields>(step, mode, polarity);
        break;
    case 228:
    case 240:
    case 243:
        esuStepModeOfFields<Zv::PnqEsaExternalLoadFields>(step, mode, polarity);
        break;
    case 227:
    case 239:
    case 242:
        esuStepModeOfFields<Zv::PnqEsaGraphFields>(step, mode, polarity);
        break;
    default:
        break;
    }
}
