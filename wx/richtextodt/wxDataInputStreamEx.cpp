#include "wxDataInputStreamEx.h"

#include <wx/stream.h>

#include <string>

namespace {

const size_t STRING_CHUNK = 4096;

// Up to length bytes as they arrive; false when the stream ends first.
bool ReadBytes(wxInputStream& stream, wxUint32 length, std::string& bytes)
{
    char chunk[STRING_CHUNK];
    while (bytes.size() < length) {
        const size_t wanted = std::min<size_t>(STRING_CHUNK, length - bytes.size());
        stream.Read(chunk, wanted);
        const size_t got = stream.LastRead();
        bytes.append(chunk, got);
        if (got < wanted)
            return false;
    }
    return true;
}

} // namespace

wxString wxDataInputStreamEx::ReadStringEx(bool useConverter)
{
    const wxUint32 length = Read32();
    if (length == 0)
        return wxString();
    std::string bytes;
    if (!ReadBytes(*m_input, length, bytes))
        return wxString();
    if (useConverter)
        return wxString(bytes.data(), *m_conv, bytes.size());
    const size_t end = bytes.find('\0');
    return wxString(bytes.data(), wxConvISO8859_1, end == std::string::npos ? bytes.size() : end);
}
