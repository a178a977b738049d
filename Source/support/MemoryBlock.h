#pragma once

#include <cstddef>

namespace Zv {

// A block of memory for data that is written once and kept, such as the rows of a large result.
// A block of a huge page's size or more is mapped on its own, aligned to the huge page and
// offered to the kernel for huge pages, so that filling tens of megabytes costs a few page
// faults and not thousands; a smaller block comes from the heap. Its bytes are not initialised.
// A null block (data() null) when the memory could not be had.
class MemoryBlock
{
public:
    static const std::size_t HugePageSize = std::size_t(1) << 21;

    MemoryBlock();
    explicit MemoryBlock(std::size_t size);
    ~MemoryBlock();
    MemoryBlock(MemoryBlock&& other) noexcept;
    MemoryBlock& operator=(MemoryBlock&& other) noexcept;
    MemoryBlock(const MemoryBlock&) = delete;
    MemoryBlock& operator=(const MemoryBlock&) = delete;

    char* data() const;
    std::size_t size() const;

private:
    void release();

    char* m_data;
    std::size_t m_size;
    bool m_mapped;
};

} // namespace Zv
