// The certificate generator's remembered form ("win/Certificates" in the settings), read when
// the generator opens.

#include "FuzzSupport.h"

#include "certificates/CertificateFormRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = Fuzz::bytes(data, size);
    const QStringList strings = CertificateFormRecord::read(bytes);
    FUZZ_CHECK(strings.size() == CertificateFormRecord::StringCount);
    qint64 characters = 0;
    for (const QString& text : strings)
        characters += text.size();
    FUZZ_CHECK(characters * 2 <= qint64(size));
    // What was read is written again as the generator does when it closes, and reads back alike.
    FUZZ_CHECK(CertificateFormRecord::read(CertificateFormRecord::write(strings)) == strings);
    return 0;
}
