// The toolkit's zip reader, unpacking no more of an entry than a limit.
#pragma once

#include <wx/zipstrm.h>

#include <cstdint>
#include <limits>

// A few MB of an archive can unpack to gigabytes (deflate packs a run of one byte a
// thousand times over), and an entry is only checked against its size at its end. An entry
// that would unpack past the limit ends with wxSTREAM_READ_ERROR instead, after no more
// than the limit; one of exactly the limit ends as usual, with its CRC-32 checked.
class CBoundedZipInputStream : public wxZipInputStream
{
public:
    CBoundedZipInputStream(wxInputStream& stream, wxMBConv& conv) : wxZipInputStream(stream, conv) {}

    // The limit of the entry opened next (no limit by default).
    void SetEntryLimit(uint64_t bytes)
    {
        m_limit = bytes;
        m_given = 0;
        m_exceeded = false;
    }
    // The entry holds more than the limit.
    bool Exceeded() const { return m_exceeded; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        if (m_given >= m_limit) {
            // At the limit: the entry's end (the base class checks it), or one byte too many.
            char probe = 0;
            if (wxZipInputStream::OnSysRead(&probe, 1) == 0)
                return 0;
            m_exceeded = true;
            m_lasterror = wxSTREAM_READ_ERROR;
            return 0;
        }
        const uint64_t room = m_limit - m_given;
        const size_t asked = room < size ? static_cast<size_t>(room) : size;
        const size_t read = wxZipInputStream::OnSysRead(buffer, asked);
        m_given += read;
        return read;
    }

private:
    uint64_t m_limit = std::numeric_limits<uint64_t>::max();
    uint64_t m_given = 0;
    bool m_exceeded = false;
};
