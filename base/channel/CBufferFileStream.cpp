#include "CBufferFileStream.h"

#include <wx/log.h>
#include <wx/stream.h>

CBufferFileStream::CBufferFileStream(wxOutputStream& out) : m_out(out), m_used(0), m_failed(false) {}

CBufferFileStream::~CBufferFileStream()
{
    Flush();
}

void CBufferFileStream::WriteHeader(uint32_t samples_per_value)
{
    Flush();
    unsigned char header[HEADER_BYTES] = {};
    for (int i = 0; i < 4; ++i)
        header[i] = static_cast<unsigned char>(samples_per_value >> (8 * i));
    Put(header, sizeof header);
}

bool CBufferFileStream::Flush()
{
    if (m_used > 0) {
        Put(m_pending, m_used);
        m_used = 0;
    }
    return !m_failed;
}

// The caller reports a failed write with its own result code; the toolkit's log message
// would only repeat it, once per write.
void CBufferFileStream::Put(const unsigned char* bytes, size_t size)
{
    wxLogNull quiet;
    m_out.Write(bytes, size);
    if (m_out.LastWrite() != size)
        m_failed = true;
}
