// The two segments of a newer defibrillator analyser's result through the factory and the
// decoder: the first two input bytes give the criteria segment's length (little-endian), the
// rest after it is the raw segment.

#include "FuzzSupport.h"

#include "defib/DX7CmdResultData.h"
#include "defib/DX7DefibPulseTest.h"
#include "defib/DX7PulseProfile.h"
#include "defib/DX7Result.h"
#include "defib/DX7ResultDecoder.h"
#include "defib/DX7ResultFactory.h"

#include <QDataStream>

#include <memory>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int criteriaLength = qMin<int>(data[0] | data[1] << 8, int(size - 2));
    const QByteArray criteria = Fuzz::bytes(data + 2, size_t(criteriaLength));
    const QByteArray raw = Fuzz::bytes(data + 2 + criteriaLength, size - 2 - size_t(criteriaLength));
    // The segments as the database keeps them.
    QByteArray blob;
    {
        QDataStream out(&blob, QIODevice::WriteOnly);
        Fuzz::setUp(out, QDataStream::BigEndian);
        out << QStringLiteral("fuzz") << quint32(1) << quint32(0) << quint32(criteria.size());
        out.writeRawData(criteria.constData(), criteria.size());
        out << quint32(0) << quint32(raw.size());
        out.writeRawData(raw.constData(), raw.size());
    }
    try {
        const DX7::DX7CmdResultData source(blob);
        FUZZ_CHECK(source.criteria() == criteria && source.raw() == raw);
        std::unique_ptr<DX7::DX7Result> result = DX7::DX7ResultFactory::instance().create(source);
        if (!result)
            return 0;
        DX7::DX7ResultDecoder decoder;
        FUZZ_CHECK(result->accept(decoder));
        if (auto* pulse = dynamic_cast<DX7::DX7DefibPulseTest*>(result.get())) {
            if (const DX7::DX7PulseProfile* profile = pulse->profile()) {
                FUZZ_CHECK(profile->samples().size() >= 10 && profile->samples().size() <= 31250);
                FUZZ_CHECK(profile->points().isEmpty() || profile->points().size() == profile->samples().size());
            }
        }
    } catch (const std::runtime_error&) {
        // A refused segment is thrown with its text.
    }
    return 0;
}
