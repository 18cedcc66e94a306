// An output stream with little room, as a full disk leaves it.
#pragma once

#include <wx/stream.h>

#include <cstddef>

namespace zvotest {

// Takes `room` bytes, then fails every write.
class CrampedOutput : public wxOutputStream
{
public:
    explicit CrampedOutput(size_t room) : m_room(room) {}

private:
    size_t OnSysWrite(const void*, size_t size) override
    {
        if (size > m_room) {
            m_lasterror = wxSTREAM_WRITE_ERROR;
            return 0;
        }
        m_room -= size;
        return size;
    }
    size_t m_room;
};

} // namespace zvotest
