// Version-1 sequence rows (texts and numbers as a version-1 database holds them) converted into
// the stored sequence blob, which must read back as the steps written: a size that matches,
// one element per step whose length byte frames it, and the end marker.
//
// Input: the sequence name up to a NUL, then per step: type byte, duration byte, number-of-times
// byte, test-condition byte, then the limit, sfc, B-limit and C-limit texts, each ended by a NUL.

#include "FuzzSupport.h"

#include "database/V1SequenceRow.h"
#include "database/V1SqElement.h"
#include "database/V1TestSequence.h"

namespace {

class Input
{
public:
    Input(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    bool atEnd() const { return m_at >= m_size; }
    int byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    QString text()
    {
        const size_t start = m_at;
        while (m_at < m_size && m_data[m_at] != 0)
            ++m_at;
        const QString t = QString::fromLatin1(reinterpret_cast<const char*>(m_data + start), int(m_at - start));
        if (m_at < m_size)
            ++m_at;
        return t;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input input(data, size);
    V1TestSequence sequence(1, input.text(), 1);
    QList<int> ids;
    while (!input.atEnd() && ids.size() < 64) {
        V1SequenceRow row;
        row.type = input.byte();
        row.duration = input.byte();
        row.numberOfTimes = input.byte();
        row.testCondition = input.byte();
        row.limit = input.text();
        row.sfc = input.text();
        row.bLimit = input.text();
        row.cLimit = input.text();
        std::unique_ptr<Sq::Element> element = row.element();
        if (!element)
            continue;
        ids.append(element->id);
        sequence.append(std::move(element));
    }
    const QByteArray blob = sequence.blob();
    FUZZ_CHECK(blob.size() >= 2 + 26 + 1 + 2);
    const int stored = quint8(blob.at(0)) | quint8(blob.at(1)) << 8;
    FUZZ_CHECK(stored == blob.size() || blob.size() > 0xFFFF);

    // Each element's length byte counts its own bytes, header included.
    int at = 2 + 26 + 1;
    for (const int id : ids) {
        FUZZ_CHECK(at + 2 <= blob.size());
        const int length = quint8(blob.at(at));
        FUZZ_CHECK(quint8(blob.at(at + 1)) == id);
        FUZZ_CHECK(length >= 2 && at + length <= blob.size());
        at += length;
    }
    FUZZ_CHECK(blob.mid(at) == QByteArray::fromHex("02FE"));
    return 0;
}
