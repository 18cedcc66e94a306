// The last stimulator block a wired recorder accepted.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A copy of the parameter block (64 bytes) or custom waveform (its waveform bytes, at most
// 1024) that the unit took last (or the part of a block that describes its protocol), so that an unchanged protocol is
// only fired again instead of being sent a second time. Cleared it holds nothing: all bytes 0, length 0.
class CDacBlockCache
{
public:
    static constexpr size_t CAPACITY = 1024;

    void Clear();
    bool IsEmpty() const { return m_length == 0; }
    size_t GetLength() const { return m_length; }
    const uint8_t* GetData() const { return m_bytes.data(); }
    // Keeps the first length bytes of data (at most CAPACITY).
    void Store(const uint8_t* data, size_t length);
    // A parameter block of the same protocol: the cache holds a 64-byte block whose first
    // byte is 0 and whose bytes 1 to 38 equal those of block.
    bool HoldsParameters(const uint8_t* block) const;
    // The same bytes of the same length.
    bool Holds(const uint8_t* data, size_t length) const;
    // The first `count` bytes of a block the cache holds at least that many bytes of.
    bool HoldsPrefix(const uint8_t* block, size_t count) const;

private:
    std::array<uint8_t, CAPACITY> m_bytes{};
    size_t m_length = 0;
};
