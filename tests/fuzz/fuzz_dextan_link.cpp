// The receive side of the older defibrillator analyser's link: whatever arrives on the line
// (data frames, answers to the link's replies, garbage) goes byte by byte through its receive
// state machine. The first byte picks the link version; the link replies to every record and
// begins again whenever it falls idle, as the download does.

#include "FuzzSupport.h"

#include "transfer/pcint_link.h"

#include <cstring>
#include <memory>

namespace {

// A port that hands out the fuzzer's bytes one read at a time and swallows what is written.
class MemoryPort : public mcomm_base
{
public:
    MemoryPort(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    bool write(const void*, int count) override { return count >= 0; }
    bool read(void* data, int count) override
    {
        if (count < 0 || size_t(count) > m_size - m_at)
            return false;
        std::memcpy(data, m_data + m_at, size_t(count));
        m_at += size_t(count);
        return true;
    }
    bool isOpen() override { return true; }
    void open() override {}
    void close() override {}
    bool flush() override { return true; }
    bool purgeReceive() override { return true; }

    bool exhausted() const { return m_at >= m_size; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    static QByteArray record(pcint_link::RecordSize, '\0');
    if (size == 0)
        return 0;
    const int linkVersion = (data[0] & 1) ? 2 : 1;
    std::unique_ptr<pcint_link> link(new pcint_link);
    auto* port = new MemoryPort(data + 1, size - 1);
    link->port.reset(port);
    FUZZ_CHECK(pcint_RecordReceiveBegin(*link, record.data(), pcint_link::PortTraffic));
    // Every step consumes at least one byte unless the link waits for the program; the bound
    // only keeps a waiting link from spinning.
    for (size_t round = 0; round < size + 4 && !port->exhausted(); ++round) {
        bool idle = false;
        bool ready = false;
        const int result = pcint_RecordReceiveUpdate(*link, &idle, &ready, linkVersion);
        FUZZ_CHECK(result >= -1 && result <= 1);
        FUZZ_CHECK(link->receive.length <= pcint_frame::PayloadCapacity);
        FUZZ_CHECK(link->receive.rawLength <= pcint_frame::RawLimit);
        FUZZ_CHECK(link->answer.rawLength <= pcint_frame::RawLimit);
        if (ready)
            FUZZ_CHECK(pcint_RecordReply(*link, 0));
        if (result == -1)
            pcint_RecordReply(*link, 2);
        if (idle)
            FUZZ_CHECK(pcint_RecordReceiveBegin(*link, record.data(), pcint_link::PortTraffic));
    }
    return 0;
}
