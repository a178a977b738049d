#include "results/EsaTestConfiguration.h"

namespace EsaTestConfiguration {

static Decoder& registeredDecoder()
{
    static Decoder decoder;
    return decoder;
}

void setDecoder(Decoder decoder)
{
    registeredDecoder() = std::move(decoder);
}

void decode(int index, int* polarity, int* mode)
{
    *polarity = -1;
    *mode = -1;
    if (const Decoder& decoder = registeredDecoder())
        decoder(index, polarity, mode);
}

} // namespace EsaTestConfiguration
