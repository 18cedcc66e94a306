#include "CDacBlockCache.h"

#include "CWiredStimulatorBlock.h"

#include <algorithm>
#include <cstring>

void CDacBlockCache::Clear()
{
    m_bytes.fill(0);
    m_length = 0;
}

void CDacBlockCache::Store(const uint8_t* data, size_t length)
{
    m_bytes.fill(0);
    m_length = data ? std::min(length, CAPACITY) : 0;
    if (m_length > 0)
        std::memcpy(m_bytes.data(), data, m_length);
}

bool CDacBlockCache::HoldsParameters(const uint8_t* block) const
{
    constexpr size_t FIRST = 1;
    constexpr size_t LAST = CWiredStimulatorBlock::LAST_PROTOCOL_BYTE;
    return block && m_length == CWiredStimulatorBlock::PARAMETER_BLOCK_SIZE && m_bytes[0] == 0 &&
           std::memcmp(m_bytes.data() + FIRST, block + FIRST, LAST - FIRST + 1) == 0;
}

bool CDacBlockCache::Holds(const uint8_t* data, size_t length) const
{
    return data && length == m_length && std::memcmp(m_bytes.data(), data, length) == 0;
}

bool CDacBlockCache::HoldsPrefix(const uint8_t* block, size_t count) const
{
    return block && count > 0 && count <= m_length && std::memcmp(m_bytes.data(), block, count) == 0;
}
