// The latest row of an online calculation, handed from the recording worker to the GUI.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>

// A fixed slot of up to CAPACITY values with a sequence counter: the worker writes each new
// row into it, the GUI thread copies it out whole, and neither takes a lock. The counter is
// odd while a row is being written; a reader that saw it odd, or saw it change while it
// copied, copies again. The values are atomics whose stores are release and whose loads
// are acquire, so that a reader that sees any value of a newer row also sees the counter
// move.
//
// One writer at a time: the calculator of the record while it records, the GUI thread when
// no worker runs. A copy starts empty, and assignment leaves the slot as it is: a row
// belongs to the calculator of the record it was published in.
class CZvoPublishedRow
{
public:
    static constexpr int CAPACITY = 20;

    CZvoPublishedRow() { Clear(); }
    CZvoPublishedRow(const CZvoPublishedRow&) : CZvoPublishedRow() {}
    CZvoPublishedRow& operator=(const CZvoPublishedRow&) { return *this; }

    // The first count values (at most CAPACITY) become the row.
    void Publish(const double* values, int count)
    {
        count = std::max(0, std::min(count, CAPACITY));
        const uint64_t sequence = m_sequence.load(std::memory_order_relaxed);
        m_sequence.store(sequence + 1, std::memory_order_relaxed);
        m_count.store(count, std::memory_order_release);
        for (int k = 0; k < count; ++k)
            m_values[k].store(values[k], std::memory_order_release);
        m_sequence.store(sequence + 2, std::memory_order_release);
    }
    // No row.
    void Clear() { Publish(nullptr, 0); }

    // Copies the whole latest row, at most capacity values of it, into row; returns the
    // number copied, 0 when no row has been published.
    int Read(double* row, int capacity) const
    {
        for (;;) {
            const uint64_t before = m_sequence.load(std::memory_order_acquire);
            if ((before & 1) == 0) {
                const int count = std::min(m_count.load(std::memory_order_acquire), std::max(capacity, 0));
                for (int k = 0; k < count; ++k)
                    row[k] = m_values[k].load(std::memory_order_acquire);
                if (m_sequence.load(std::memory_order_relaxed) == before)
                    return count;
            }
            std::this_thread::yield();
        }
    }

private:
    std::atomic<uint64_t> m_sequence{0};
    std::atomic<int> m_count{0};
    std::atomic<double> m_values[CAPACITY] = {};
};
