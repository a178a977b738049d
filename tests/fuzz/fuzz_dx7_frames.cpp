// The receive side of the newer defibrillator analyser's link: whatever arrives on the line
// goes through the frame reader in pieces of a size chosen by the first input byte. Each frame
// accepted must be a payload the link allows and must come back unchanged when framed again.

#include "FuzzSupport.h"

#include "defib/DX7FrameEncoder.h"
#include "defib/DX7FrameReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int chunk = data[0] ? int(data[0]) : int(size);
    const QByteArray wire = Fuzz::bytes(data + 1, size - 1);
    DX7::DX7FrameReader reader;
    int at = 0;
    while (at < wire.size()) {
        const int piece = qMin(chunk, wire.size() - at);
        const int taken = reader.feed(wire.constData() + at, piece);
        FUZZ_CHECK(taken >= 0 && taken <= piece);
        at += taken;
        if (!reader.hasFrame()) {
            FUZZ_CHECK(taken == piece);
            FUZZ_CHECK(reader.payload().size() <= DX7::DX7FrameReader::MaxPayload);
            continue;
        }
        const QByteArray payload = reader.takePayload();
        FUZZ_CHECK(!payload.isEmpty() && payload.size() <= DX7::DX7FrameReader::MaxPayload);
        QByteArray again;
        FUZZ_CHECK(DX7::DX7FrameEncoder::encode(payload, again));
        DX7::DX7FrameReader check;
        FUZZ_CHECK(check.feed(again.constData(), again.size()) == again.size());
        FUZZ_CHECK(check.hasFrame() && check.payload() == payload);
        reader.reset();
    }
    return 0;
}
