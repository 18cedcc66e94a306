/*
 * Collects bytes in m_line until a line end, a pause or the close of the connection completes a
 * message. Feed cuts the input and TakeRest flushes what is left; both finish through EndLine,
 * which passes a line that is neither empty nor dropped to Emit for the rate limit.
 */
#include "CMarkingStream.h"

#include <algorithm>

namespace {

bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

} // namespace

void CMarkingStream::Feed(const char* bytes, size_t size, int64_t now_ms, std::vector<std::string>& messages)
{
    if (size == 0)
        return;
    m_last_input_ms = now_ms;
    const char* const end = bytes + size;
    while (bytes < end) {
        const char* line_end = std::find_if(bytes, end, IsLineEnd);
        Append(bytes, static_cast<size_t>(line_end - bytes));
        if (line_end == end)
            break;
        EndLine(now_ms, messages);
        // The LF of a CR LF pair, even one arriving with the next read, ends an empty line and so
        // adds no message.
        bytes = line_end + 1;
    }
}

void CMarkingStream::TakeRest(int64_t now_ms, bool at_end, std::vector<std::string>& messages)
{
    if (at_end || now_ms - m_last_input_ms >= QUIET_MS)
        EndLine(now_ms, messages);
}

CMarkingStream::News CMarkingStream::TakeNews()
{
    News news;
    news.line_dropped = m_news.line_dropped && !m_reported.line_dropped;
    news.messages_dropped = m_news.messages_dropped && !m_reported.messages_dropped;
    m_reported = m_news;
    return news;
}

void CMarkingStream::Append(const char* bytes, size_t size)
{
    if (m_dropping || size == 0)
        return;
    // m_line never grows past LINE_LIMIT, so the subtraction cannot wrap. Exactly 4096 bytes still
    // fit.
    if (size > LINE_LIMIT - m_line.size()) {
        m_line.clear();
        m_line.shrink_to_fit();
        m_dropping = true;
        m_news.line_dropped = true;
        return;
    }
    m_line.append(bytes, size);
}

void CMarkingStream::EndLine(int64_t now_ms, std::vector<std::string>& messages)
{
    if (!m_dropping && !m_line.empty())
        Emit(now_ms, messages);
    m_line.clear();
    m_dropping = false;
}

void CMarkingStream::Emit(int64_t now_ms, std::vector<std::string>& messages)
{
    // A second starts with a message, not on the clock: begun at 700 ms, it lasts until a message
    // at 1700 ms or later.
    if (!m_counting || now_ms - m_second_start_ms >= 1000) {
        m_counting = true;
        m_second_start_ms = now_ms;
        m_second_count = 0;
    }
    if (m_second_count >= MESSAGES_PER_SECOND) {
        m_news.messages_dropped = true;
        return;
    }
    ++m_second_count;
    messages.push_back(m_line);
}
