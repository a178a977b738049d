/*
 * Owns one block of raw memory that comes either from an anonymous mapping or from the heap. The
 * constructor picks the source and records it in m_mapped, which release needs to give the memory
 * back the right way. Moving hands over pointer, size and source together and leaves the other
 * object null, so a block has one owner.
 */
#include "support/MemoryBlock.h"

#include <cstdint>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace Zv {

namespace {

// size bytes aligned to the huge page, mapped with the unaligned head and tail given back.
char* memoryBlockMapAligned(std::size_t size)
{
    // One extra huge page guarantees an aligned start within the mapping. If it begins 0x101000
    // past a 2 MiB boundary, the head of 0xFF000 bytes is unmapped and the remaining 0x101000
    // bytes go from the tail.
    const std::size_t mapped = size + MemoryBlock::HugePageSize;
    void* start = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED)
        return nullptr;
    const auto first = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t aligned = (first + MemoryBlock::HugePageSize - 1) & ~std::uintptr_t(MemoryBlock::HugePageSize - 1);
    if (aligned > first)
        munmap(start, aligned - first);
    const std::uintptr_t end = first + mapped;
    if (end > aligned + size)
        munmap(reinterpret_cast<void*>(aligned + size), end - aligned - size);
    auto* block = reinterpret_cast<char*>(aligned);
#ifdef MADV_HUGEPAGE
    // Only advice: without huge pages the block is mapped page by page as any other.
    madvise(block, size, MADV_HUGEPAGE);
#endif
    return block;
}

} // namespace

MemoryBlock::MemoryBlock()
    : m_data(nullptr)
    , m_size(0)
    , m_mapped(false)
{
}

MemoryBlock::MemoryBlock(std::size_t size)
    : m_data(nullptr)
    , m_size(0)
    , m_mapped(false)
{
    if (size == 0)
        return;
    // Whole multiples only: 4 MiB is mapped, 3 MiB comes from the heap. A failed mapping also
    // falls through to the heap, with m_mapped left false.
    if (size >= HugePageSize && size % HugePageSize == 0) {
        m_data = memoryBlockMapAligned(size);
        m_mapped = m_data != nullptr;
    }
    if (!m_data)
        m_data = new (std::nothrow) char[size];
    // The size stays 0 when both sources fail.
    if (m_data)
        m_size = size;
}

MemoryBlock::~MemoryBlock()
{
    release();
}

MemoryBlock::MemoryBlock(MemoryBlock&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_mapped(std::exchange(other.m_mapped, false))
{
}

MemoryBlock& MemoryBlock::operator=(MemoryBlock&& other) noexcept
{
    // Without this test a self-move would release the block it is about to take.
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_mapped = std::exchange(other.m_mapped, false);
    }
    return *this;
}

char* MemoryBlock::data() const
{
    return m_data;
}

std::size_t MemoryBlock::size() const
{
    return m_size;
}

void MemoryBlock::release()
{
    if (m_mapped)
        munmap(m_data, m_size);
    else
        delete[] m_data;
    m_data = nullptr;
    m_size = 0;
    m_mapped = false;
}

} // namespace Zv
