#include "CTextDataReader.h"

#include <wx/log.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

constexpr size_t CHUNK = 1 << 20;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

CTextDataReader::CTextDataReader(const wxString& path) : m_buffer(CHUNK)
{
    wxLogNull quiet;
    if (wxFile::Exists(path))
        m_file.Open(path, wxFile::read);
    m_at_end = !m_file.IsOpened();
}

bool CTextDataReader::Fill()
{
    if (m_at_end)
        return false;
    if (m_pos > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_pos, m_end - m_pos);
        m_end -= m_pos;
        m_pos = 0;
    }
    // A line or word longer than the buffer makes room for itself.
    if (m_end == m_buffer.size())
        m_buffer.resize(m_buffer.size() * 2);
    const ssize_t got = m_file.Read(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (got == wxInvalidOffset) {
        m_failed = true;
        m_at_end = true;
        return false;
    }
    if (got == 0) {
        m_at_end = true;
        return false;
    }
    m_end += static_cast<size_t>(got);
    return true;
}

bool CTextDataReader::SkipHeader()
{
    const char* line = nullptr;
    size_t length = 0;
    static const char END_HEADER[] = "END_HEADER";
    while (NextLine(line, length)) {
        const char* end = line + length;
        if (std::search(line, end, END_HEADER, END_HEADER + sizeof END_HEADER - 1) != end)
            return true;
    }
    return false;
}

bool CTextDataReader::NextLine(const char*& begin, size_t& length)
{
    size_t searched = m_pos;
    for (;;) {
        const void* found = std::memchr(m_buffer.data() + searched, '\n', m_end - searched);
        if (found) {
            const size_t eol = static_cast<size_t>(static_cast<const char*>(found) - m_buffer.data());
            begin = m_buffer.data() + m_pos;
            length = eol - m_pos;
            if (length > 0 && begin[length - 1] == '\r')
                --length;
            m_pos = eol + 1;
            return true;
        }
        searched = m_end - m_pos;
        if (!Fill()) {
            if (m_pos == m_end)
                return false;
            // The last line, without a line end.
            begin = m_buffer.data() + m_pos;
            length = m_end - m_pos;
            if (begin[length - 1] == '\r')
                --length;
            m_pos = m_end;
            return true;
        }
    }
}

bool CTextDataReader::NextNumber(double& value)
{
    for (;;) {
        while (m_pos < m_end && IsSpace(m_buffer[m_pos]))
            ++m_pos;
        if (m_pos < m_end)
            break;
        if (!Fill())
            return false;
    }
    size_t word_end = m_pos;
    for (;;) {
        while (word_end < m_end && !IsSpace(m_buffer[word_end]))
            ++word_end;
        if (word_end < m_end)
            break;
        // The word reaches the end of what was read: read more behind it.
        const size_t done = word_end - m_pos;
        if (!Fill()) {
            word_end = m_end;
            break;
        }
        word_end = m_pos + done;
    }
    value = ParseNumber(m_buffer.data() + m_pos, m_buffer.data() + word_end);
    m_pos = word_end;
    return true;
}

double CTextDataReader::ParseNumber(const char* begin, const char* end)
{
    const char* digits = begin;
    if (digits < end && (*digits == '+' || *digits == '-'))
        ++digits;
    if (digits == end || !((*digits >= '0' && *digits <= '9') || *digits == '.'))
        return 0;
    // from_chars takes a minus sign but no plus sign.
    const char* from = begin < end && *begin == '+' ? begin + 1 : begin;
    double value = 0;
    const std::from_chars_result result = std::from_chars(from, end, value, std::chars_format::general);
    if (result.ec != std::errc())
        return 0;
    return value;
}
