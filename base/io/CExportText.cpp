/*
 * Collects export text in memory and hands it to the stream in large blocks instead of line by
 * line. EndLine writes only once the buffer is full enough, so a final Flush is needed to write
 * the rest and to learn whether all writes succeeded.
 */
#include "CExportText.h"

#include <wx/stream.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr size_t FLUSH_BYTES = 1 << 16;

} // namespace

CExportText::CExportText(wxOutputStream& out) : m_out(out)
{
    // The extra room lets a line of up to 4096 bytes cross the threshold without a reallocation.
    m_lines.reserve(FLUSH_BYTES + 4096);
}

void CExportText::EndLine()
{
    if (m_lines.size() >= FLUSH_BYTES)
        Flush();
}

bool CExportText::Flush()
{
    if (!m_lines.empty()) {
        m_out.Write(m_lines.data(), m_lines.size());
        // One failed or short write keeps the result false from then on; the buffer is emptied
        // either way.
        m_ok = m_ok && m_out.IsOk() && m_out.LastWrite() == m_lines.size();
        m_lines.clear();
    }
    return m_ok;
}

void CExportText::Append(std::string& line, const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    line.append(utf8.data(), utf8.length());
}

void CExportText::AppendNumber(std::string& line, double value)
{
    char digits[32];
    // Six significant digits: 1234567 becomes 1.23457e+06.
    const int n = std::snprintf(digits, sizeof digits, "%g", value);
    if (n > 0)
        line.append(digits, static_cast<size_t>(std::min<int>(n, sizeof digits - 1)));
}

void CExportText::AppendFixed(std::string& line, double value)
{
    char digits[64];
    // snprintf returns the length it wanted, 108 for 1e100, so the append is limited to what the
    // buffer holds.
    const int n = std::snprintf(digits, sizeof digits, "%f", value);
    if (n > 0)
        line.append(digits, static_cast<size_t>(std::min<int>(n, sizeof digits - 1)));
}
