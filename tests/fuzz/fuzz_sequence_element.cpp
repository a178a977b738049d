// One sequence element read into an element made for the expected id. The first byte is the id,
// the second says whether the two header bytes come first; the rest is the element.

#include "FuzzSupport.h"

#include "testerdata/PnqSequenceElements.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    if (size < 2)
        return 0;
    std::unique_ptr<Zv::PnqTestSequenceElement> element(Zv::createSequenceElement(data[0]));
    if (!element)
        return 0;
    const bool header = data[1] & 1;
    QDataStream stream(Fuzz::bytes(data + 2, size - 2));
    Fuzz::setUp(stream, QDataStream::LittleEndian);
    element->read(stream, header);
    QByteArray again;
    QDataStream out(&again, QIODevice::WriteOnly);
    Fuzz::setUp(out, QDataStream::LittleEndian);
    element->write(out, true);
    return 0;
}
