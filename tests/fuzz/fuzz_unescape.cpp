// The packet link's byte stuffing: removing it from bytes in one piece and in two reads split
// anywhere gives the same bytes, and stuffing then removing it gives back the original.

#include "FuzzSupport.h"

#include "support/Escaping.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes = Fuzz::bytes(data + 1, size - 1);
    const int split = bytes.isEmpty() ? 0 : data[0] % (bytes.size() + 1);

    const QByteArray whole = Zv::unescape(bytes);
    FUZZ_CHECK(whole.size() <= bytes.size());

    bool afterEscape = false;
    const QByteArray first = Zv::unescape(bytes.left(split), &afterEscape);
    const QByteArray second = Zv::unescape(bytes.mid(split), &afterEscape);
    FUZZ_CHECK(first + second == whole);

    const QByteArray stuffed = Zv::escape(bytes);
    FUZZ_CHECK(!stuffed.contains('\x02') && !stuffed.contains('\x03'));
    FUZZ_CHECK(Zv::unescape(stuffed) == bytes);
    return 0;
}
