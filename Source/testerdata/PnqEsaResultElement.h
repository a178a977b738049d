#pragma once

#include "testerdata/PnqEsaGraphResultFields.h"
#include "testerdata/PnqEsaMeasuredFields.h"
#include "testerdata/PnqEsaVariant.h"
#include "testerdata/PnqResultStatusByte.h"
#include "testerdata/PnqTestResultElement.h"

#include <type_traits>

namespace Zv {

// What a result that is no point of a graph adds after its measured values: nothing.
struct PnqEsaNoGraphResultFields
{
    void writeFields(QDataStream&) const {}
    void readFields(QDataStream&) {}
    void dumpFields(QDebug&) const {}
};

// The measured values of a result of row Row of pnqEsaVariants: the load scaled for an external
// load, with the peak-to-peak voltage where the row has it.
template<int Row>
using PnqEsaMeasuredFieldsOf = PnqEsaMeasuredFields<std::conditional_t<pnqEsaVariants[Row].isExternalLoad(), float, quint16>,
                                                    pnqEsaVariants[Row].peakToPeak>;
// What a result of row Row adds after them: the graph bounds and point count of one point of a
// graph result, else nothing.
template<int Row>
using PnqEsaGraphResultFieldsOf =
    std::conditional_t<pnqEsaVariants[Row].isGraph(), PnqEsaGraphResultFields, PnqEsaNoGraphResultFields>;

// A result of the power or current test of row Row of pnqEsaVariants: the status byte, the
// measured values and the graph fields. The current results are laid out as the power results;
// result() is the watts field for both.
template<int Row>
struct PnqEsaResultElement
    : public PnqTestResultElement
    , public PnqEsaMeasuredFieldsOf<Row>
    , public PnqEsaGraphResultFieldsOf<Row>
{
    static constexpr const PnqEsaVariant& variant = pnqEsaVariants[Row];
    using Measured = PnqEsaMeasuredFieldsOf<Row>;
    using Graph = PnqEsaGraphResultFieldsOf<Row>;

    PnqResultStatusByte Status;

    PnqEsaResultElement();

    int status() const override { return Status.status(); }
    float result() const override { return this->WattResult; }
    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
    void dump(QDebug debug) const override;
};

template<int Row>
inline PnqEsaResultElement<Row>::PnqEsaResultElement()
    : PnqTestResultElement(variant.resultLength, variant.id)
{
}

template<int Row>
inline void PnqEsaResultElement<Row>::write(QDataStream& stream, bool header)
{
    PnqTestResultElement::write(stream, header);
    stream << Status.value;
    Measured::writeFields(stream);
    Graph::writeFields(stream);
}

template<int Row>
inline void PnqEsaResultElement<Row>::read(QDataStream& stream, bool header)
{
    PnqTestResultElement::read(stream, header);
    stream >> Status.value;
    Measured::readFields(stream);
    Graph::readFields(stream);
}

template<int Row>
inline void PnqEsaResultElement<Row>::dump(QDebug debug) const
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::" << variant.resultName << " {\n";
    dumpHeader(debug);
    dumpStatusLine(debug, "status", Status);
    Measured::dumpFields(debug);
    Graph::dumpFields(debug);
    debug << "}\n";
}

using PnqTestResultElementContPowerTest = PnqEsaResultElement<PnqEsaRow::ContPower>;             // id 226
using PnqTestResultElementGraphPowerTest = PnqEsaResultElement<PnqEsaRow::GraphPower>;           // id 227
using PnqTestResultElementExtPowerTest = PnqEsaResultElement<PnqEsaRow::ExtPower>;               // id 228
using PnqTestResultElementContPowerTestP2P = PnqEsaResultElement<PnqEsaRow::ContPowerP2P>;       // id 238
using PnqTestResultElementGraphPowerTestP2P = PnqEsaResultElement<PnqEsaRow::GraphPowerP2P>;     // id 239
using PnqTestResultElementExtPowerTestP2P = PnqEsaResultElement<PnqEsaRow::ExtPowerP2P>;         // id 240
using PnqTestResultElementContCurrentTestP2P = PnqEsaResultElement<PnqEsaRow::ContCurrentP2P>;   // id 241
using PnqTestResultElementGraphCurrentTestP2P = PnqEsaResultElement<PnqEsaRow::GraphCurrentP2P>; // id 242
using PnqTestResultElementExtCurrentTestP2P = PnqEsaResultElement<PnqEsaRow::ExtCurrentP2P>;     // id 243

} // namespace Zv
