// One result element read into an element made for the expected id, as a stored result is read
// back. The first byte is the expected id, the second chooses the byte order; the rest is the
// element with its header.

#include "ElementUse.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    if (size < 2)
        return 0;
    std::unique_ptr<Zv::PnqTestResultElement> element(Zv::createResultElement(data[0]));
    if (!element)
        return 0;
    const QDataStream::ByteOrder order = (data[1] & 1) ? QDataStream::BigEndian : QDataStream::LittleEndian;
    QDataStream stream(Fuzz::bytes(data + 2, size - 2));
    Fuzz::setUp(stream, order);
    Zv::readResultElement(stream, *element);
    useResultElement(*element, order);
    return 0;
}
