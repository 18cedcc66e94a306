// Archive entries inflated and checked once, kept in memory for the read that follows.
#pragma once

#include <wx/defs.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

// The check of a file before it opens inflates every entry; the bytes of those the open
// reads again (the channel files) are kept here, by their entry's offset in the file, so
// that each is inflated once. No more than the budget is kept: an entry past it is
// inflated again when it is read. Threads keep and take entries side by side.
class CInflatedEntries
{
public:
    struct Bytes
    {
        std::unique_ptr<unsigned char[]> data;
        size_t size = 0;
    };

    explicit CInflatedEntries(uint64_t budget = 0) : m_left(budget) {}

    void SetBudget(uint64_t budget)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_left = budget;
    }
    // Whether size bytes more fit in what is left of the budget; when they do, they are
    // counted as kept.
    bool Reserve(size_t size)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (size > m_left)
            return false;
        m_left -= size;
        return true;
    }
    // The bytes of the entry at offset, reserved before.
    void Keep(wxFileOffset offset, Bytes bytes)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_kept[offset] = std::move(bytes);
    }
    // The bytes kept for the entry at offset, handed over (empty data when none).
    Bytes Take(wxFileOffset offset)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Bytes taken;
        const auto found = m_kept.find(offset);
        if (found != m_kept.end()) {
            taken = std::move(found->second);
            m_kept.erase(found);
        }
        return taken;
    }

private:
    std::mutex m_mutex;
    std::map<wxFileOffset, Bytes> m_kept;
    uint64_t m_left;
};
