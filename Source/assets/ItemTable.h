#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <vector>

// Items found by a 64-bit key in one flat array (open addressing, linear probing): a look-up
// or an insertion touches a slot or two and allocates nothing, and a table of many thousand
// items costs one block instead of a node each. Values are never null; a null value marks a
// free slot. Removing does not shrink the table and clear() keeps its size, for the next
// filling of about as many items.
template <typename T>
class ItemTable
{
public:
    T* value(qint64 key) const
    {
        if (m_size == 0)
            return nullptr;
        for (size_t i = home(key);; i = (i + 1) & m_mask) {
            const Slot& slot = m_slots[i];
            if (!slot.value)
                return nullptr;
            if (slot.key == key)
                return slot.value;
        }
    }

    // Puts the value under the key, in place of any value it had; that value, or null.
    T* insert(qint64 key, T* value)
    {
        Q_ASSERT(value);
        if (size_t(m_size + 1) * 4 > m_slots.size() * 3)
            grow();
        for (size_t i = home(key);; i = (i + 1) & m_mask) {
            Slot& slot = m_slots[i];
            if (!slot.value) {
                slot.key = key;
                slot.value = value;
                ++m_size;
                return nullptr;
            }
            if (slot.key == key) {
                T* replaced = slot.value;
                slot.value = value;
                return replaced;
            }
        }
    }

    // Removes the key when it holds exactly this value (any value when null); whether it did.
    bool remove(qint64 key, const T* value = nullptr)
    {
        if (m_size == 0)
            return false;
        size_t i = home(key);
        for (;; i = (i + 1) & m_mask) {
            if (!m_slots[i].value)
                return false;
            if (m_slots[i].key == key)
                break;
        }
        if (value && m_slots[i].value != value)
            return false;
        // The keys after the freed slot that probed past it move back into it, so that every
        // key stays reachable from its home slot without marks for removed keys.
        for (size_t j = (i + 1) & m_mask; m_slots[j].value; j = (j + 1) & m_mask) {
            const size_t wanted = home(m_slots[j].key);
            if (((j - wanted) & m_mask) >= ((j - i) & m_mask)) {
                m_slots[i] = m_slots[j];
                i = j;
            }
        }
        m_slots[i] = Slot();
        --m_size;
        return true;
    }

    // Calls visit(value) for each value held, in no particular order.
    template <typename Visit>
    void forEachValue(Visit visit) const
    {
        if (m_size == 0)
            return;
        for (const Slot& slot : m_slots) {
            if (slot.value)
                visit(slot.value);
        }
    }

    void clear()
    {
        if (m_size == 0)
            return;
        std::fill(m_slots.begin(), m_slots.end(), Slot());
        m_size = 0;
    }

    int size() const { return m_size; }

private:
    struct Slot
    {
        qint64 key = 0;
        T* value = nullptr;
    };

    size_t home(qint64 key) const
    {
        // Keys that differ only in their last bits (neighbouring ids, as a table's rows are
        // mostly numbered) keep their order in one stretch of slots, so that filling and
        // emptying in id order walks the memory instead of jumping over all of it; the
        // stretches themselves are spread over the table by Fibonacci hashing.
        const quint64 stretch = (quint64(key) >> StretchBits) * Q_UINT64_C(0x9E3779B97F4A7C15);
        return size_t(((stretch >> m_shift) << StretchBits) | (quint64(key) & (StretchSlots - 1)));
    }

    void grow()
    {
        std::vector<Slot> old;
        old.swap(m_slots);
        const size_t capacity = old.empty() ? 2 * StretchSlots : old.size() * 2;
        m_slots.assign(capacity, Slot());
        m_mask = capacity - 1;
        // The top bits of the product choose one of capacity / StretchSlots stretches.
        m_shift = 64;
        for (size_t c = capacity / StretchSlots; c > 1; c >>= 1)
            --m_shift;
        m_size = 0;
        for (const Slot& slot : old) {
            if (slot.value)
                insert(slot.key, slot.value);
        }
    }

    static const int StretchBits = 6;
    static const quint64 StretchSlots = quint64(1) << StretchBits;

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    int m_shift = 64;
    int m_size = 0;
};
