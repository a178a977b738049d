#pragma once

#include "testerdata/PnqEsaGraphFields.h"
#include "testerdata/PnqEsaLoadStepFields.h"
#include "testerdata/PnqEsaVariant.h"
#include "testerdata/PnqTestSequenceElement.h"

#include <type_traits>

namespace Zv {

// The settings of a step of row Row of pnqEsaVariants: a load sweep with limit curves for a
// graph step, else a load with upper and lower limit (a decimal load for an external-load step).
// The limits and curve values are watts for a power step and milliamperes for a current step.
template<int Row>
using PnqEsaStepFieldsOf =
    std::conditional_t<pnqEsaVariants[Row].isGraph(), PnqEsaGraphFields,
                       std::conditional_t<pnqEsaVariants[Row].isExternalLoad(), PnqEsaExternalLoadFields,
                                          PnqEsaContinuousFields>>;

// The step of the power or current test of row Row of pnqEsaVariants.
template<int Row>
struct PnqEsaSequenceElement : public PnqTestSequenceElement, public PnqEsaStepFieldsOf<Row>
{
    static constexpr const PnqEsaVariant& variant = pnqEsaVariants[Row];
    using Fields = PnqEsaStepFieldsOf<Row>;

    // A copy of the given step, or a new step with the defaults. A copy of a graph step keeps
    // only the curve points its counts name.
    explicit PnqEsaSequenceElement(const PnqEsaSequenceElement* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

template<int Row>
inline PnqEsaSequenceElement<Row>::PnqEsaSequenceElement(const PnqEsaSequenceElement* copy)
    : PnqTestSequenceElement(variant.stepLength, variant.id)
{
    if (copy) {
        *this = *copy;
        if constexpr (variant.isGraph())
            this->clearSlotsPastCounts();
    }
}

template<int Row>
inline void PnqEsaSequenceElement<Row>::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    Fields::writeFields(stream);
}

template<int Row>
inline void PnqEsaSequenceElement<Row>::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    Fields::readFields(stream);
}

using PnqTestSequenceElementESAContPowerTest = PnqEsaSequenceElement<PnqEsaRow::ContPower>;             // id 226
using PnqTestSequenceElementESAGraphPowerTest = PnqEsaSequenceElement<PnqEsaRow::GraphPower>;           // id 227
using PnqTestSequenceElementESAExtPowerTest = PnqEsaSequenceElement<PnqEsaRow::ExtPower>;               // id 228
using PnqTestSequenceElementESAContPowerTestP2P = PnqEsaSequenceElement<PnqEsaRow::ContPowerP2P>;       // id 238
using PnqTestSequenceElementESAGraphPowerTestP2P = PnqEsaSequenceElement<PnqEsaRow::GraphPowerP2P>;     // id 239
using PnqTestSequenceElementESAExtPowerTestP2P = PnqEsaSequenceElement<PnqEsaRow::ExtPowerP2P>;         // id 240
using PnqTestSequenceElementESAContCurrentTestP2P = PnqEsaSequenceElement<PnqEsaRow::ContCurrentP2P>;   // id 241
using PnqTestSequenceElementESAGraphCurrentTestP2P = PnqEsaSequenceElement<PnqEsaRow::GraphCurrentP2P>; // id 242
using PnqTestSequenceElementESAExtCurrentTestP2P = PnqEsaSequenceElement<PnqEsaRow::ExtCurrentP2P>;     // id 243

} // namespace Zv
