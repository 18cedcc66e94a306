// Writes a channel buffer file: its header, then values in the 80-bit format.
#pragma once

#include "CIeeeExtended.h"

#include <cstddef>
#include <cstdint>

class wxOutputStream;

// A channel buffer file is a 128-byte header (32 unsigned 32-bit words, little-endian:
// the samples per stored value, then 31 zeros) followed by the values, ten bytes each
// (CIeeeExtended), with no count and no trailer.
//
// Values are gathered here and reach the file in one write per flush: when the buffer is
// full, on Flush (the recording calls it at the end of each device buffer and before a
// rewind) and when the stream goes. The bytes are those of one write per value. A write
// that fails is remembered; the values after it are still tried.
class CBufferFileStream
{
public:
    static constexpr int HEADER_WORDS = 32;
    static constexpr size_t HEADER_BYTES = 4 * HEADER_WORDS;
    static constexpr size_t VALUE_BYTES = CIeeeExtended::BYTES;
    static constexpr size_t CAPACITY_VALUES = 4096;

    explicit CBufferFileStream(wxOutputStream& out);
    ~CBufferFileStream();
    CBufferFileStream(const CBufferFileStream&) = delete;
    CBufferFileStream& operator=(const CBufferFileStream&) = delete;

    // The header with the given samples per value; any values gathered go first.
    void WriteHeader(uint32_t samples_per_value);
    void WriteDouble(double value)
    {
        CIeeeExtended::Encode(value, m_pending + m_used);
        m_used += VALUE_BYTES;
        if (m_used == sizeof m_pending)
            Flush();
    }
    // to_raw(v) for each v of first ... last, in order: the same bytes as one WriteDouble
    // per value, without re-reading the gathered count for each.
    template <class Iterator, class ToRaw> void WriteValues(Iterator first, Iterator last, ToRaw to_raw)
    {
        while (first != last) {
            size_t used = m_used;
            for (; first != last && used < sizeof m_pending; ++first, used += VALUE_BYTES)
                CIeeeExtended::Encode(to_raw(*first), m_pending + used);
            m_used = used;
            if (m_used == sizeof m_pending)
                Flush();
        }
    }
    // Hands what is gathered to the file; false once any write has failed.
    bool Flush();
    bool Failed() const { return m_failed; }

private:
    void Put(const unsigned char* bytes, size_t size);

    wxOutputStream& m_out;
    size_t m_used;
    bool m_failed;
    unsigned char m_pending[CAPACITY_VALUES * VALUE_BYTES];
};
