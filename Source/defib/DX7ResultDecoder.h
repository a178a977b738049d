#pragma once

#include "defib/DX7ResultVisitor.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QVector>

#include <optional>

namespace DX7 {

class DX7Result;

// Fills a result made by the factory from its source's two segments: the criteria common to
// every result, then the raw segment's tags that the result's class accepts, unpacking the
// pulse samples on the way. Every failure is thrown as std::runtime_error; the result is then
// partly filled and is to be discarded.
class DX7ResultDecoder : public DX7ResultVisitor
{
    Q_DECLARE_TR_FUNCTIONS(DX7ResultDecoder)

public:
    enum { MinimumSamples = 10, MaximumSamples = 31250 };

    DX7ResultDecoder();
    ~DX7ResultDecoder() override;

    bool visit(DX7PacerImmunityTest& result) override;
    bool visit(DX7WaveformSimulatorTest& result) override;
    bool visit(DX7GeneralObservationTest& result) override;
    bool visit(DX7SensitivityTest& result) override;
    bool visit(DX7RefractoryPeriodTest& result) override;
    bool visit(DX7PacerPulseTest& result) override;
    bool visit(DX7AEDPulseTest& result) override;
    bool visit(DX7DefibSynchTest& result) override;
    bool visit(DX7DefibPulseTest& result) override;
    bool visit(DX7DefibChargeTest& result) override;

    // The criteria segment into the fields every result has.
    bool decodeCriteria(DX7Result& result);

    // The samples of a packed pulse: method (2 digits), count (4), then the body. None when
    // the count is outside 10..31250; throws when the value ends before the last sample.
    static std::optional<QVector<quint16>> unpackSamples(const QByteArray& packed);
};

} // namespace DX7
