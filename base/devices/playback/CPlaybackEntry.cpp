#include "CPlaybackEntry.h"

#include "CPlurimondConstants.h"
#include "ZvoErrorCodes.h"

#include <wx/stream.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <new>

#include <locale.h>

namespace {

constexpr size_t READ_CHUNK = 1 << 16;

bool IsBlank(char c)
{
    return c == ' ';
}

bool IsWordSeparator(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsLeadingSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::vector<std::string> Tokens(const std::string& line)
{
    std::vector<std::string> tokens;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        const size_t start = at;
        while (at < line.size() && !IsBlank(line[at]))
            ++at;
        if (at > start)
            tokens.push_back(line.substr(start, at - start));
    }
    return tokens;
}

std::string WithoutLeadingSpace(const std::string& text)
{
    size_t at = 0;
    while (at < text.size() && IsLeadingSpace(text[at]))
        ++at;
    return text.substr(at);
}

// The leading digits, with an optional sign, of a token; false when it has none.
bool LeadingInteger(const std::string& token, int& value)
{
    const std::string text = WithoutLeadingSpace(token);
    size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    const size_t digits = at;
    long long number = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        number = std::min<long long>(number * 10 + (text[at] - '0'), static_cast<long long>(INT_MAX) + 1);
        ++at;
    }
    if (at == digits)
        return false;
    number = negative ? -number : number;
    value = static_cast<int>(std::max<long long>(std::min<long long>(number, INT_MAX), INT_MIN));
    return true;
}

// UTF-8, or Latin-1 where the bytes are not UTF-8.
wxString TextOf(const std::string& bytes)
{
    const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!text.empty() || bytes.empty())
        return text;
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

// The C locale, for numbers with a point whatever the user's locale.
locale_t CLocale()
{
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c_locale;
}

} // namespace

int CPlaybackEntry::Read(wxInputStream& entry)
{
    try {
        std::string text;
        std::string chunk(READ_CHUNK, '\0');
        while (entry.IsOk() && !entry.Eof()) {
            entry.Read(&chunk[0], chunk.size());
            const size_t got = entry.LastRead();
            if (got == 0)
                break;
            text.append(chunk, 0, got);
        }
        // A damaged entry holds no replay, not the part of one that could be read.
        if (entry.GetLastError() == wxSTREAM_READ_ERROR) {
            Parse(std::string());
            m_header_valid = false;
            return CODE_NO_DEVICE;
        }
        return Parse(text);
    } catch (const std::bad_alloc&) {
        m_samples = std::vector<float>();
        return CODE_MEMORY;
    }
}

int CPlaybackEntry::MaxSpeed()
{
    return CPlurimondConstants::m_speed_combo_values[CPlurimondConstants::MAX_NUM_SPEEDS - 1];
}

int CPlaybackEntry::Parse(const std::string& text)
{
    m_speed = DEFAULT_SPEED;
    m_repeat_count = 0;
    m_num_channels = DEFAULT_NUM_CHANNELS;
    m_names.clear();
    m_samples.clear();
    m_header_valid = true;
    try {
        const size_t samples = ParseHeader(text);
        m_header_valid =
            m_speed > 0 && m_speed <= MaxSpeed() && m_num_channels >= 1 && m_num_channels <= MAX_NUM_CHANNELS;
        if (!m_header_valid)
            return CODE_NO_DEVICE;
        if (samples != std::string::npos)
            ParseSamples(text, samples);
    } catch (const std::bad_alloc&) {
        m_samples = std::vector<float>();
        return CODE_MEMORY;
    }
    return m_samples.empty() ? CODE_NO_DEVICE : 0;
}

size_t CPlaybackEntry::ParseHeader(const std::string& text)
{
    size_t at = 0;
    while (at < text.size()) {
        size_t end = at;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        const std::string line = text.substr(at, end - at);
        size_t next = end;
        if (next < text.size())
            next += text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n' ? 2 : 1;
        if (line.find("END_HEADER") != std::string::npos)
            return next;
        ParseHeaderLine(line);
        at = next;
    }
    return std::string::npos;
}

void CPlaybackEntry::ParseHeaderLine(const std::string& line)
{
    const std::vector<std::string> tokens = Tokens(line);
    const auto value = [&](int& field) {
        int number = 0;
        if (tokens.size() >= 2 && LeadingInteger(tokens[1], number))
            field = number;
    };
    if (line.find("SPEED") != std::string::npos) {
        value(m_speed);
    } else if (line.find("REPEAT_COUNT") != std::string::npos) {
        value(m_repeat_count);
    } else if (line.find("NUM_CHANNELS") != std::string::npos) {
        value(m_num_channels);
    } else if (line.find("CH_OPTIONS") != std::string::npos) {
        for (size_t i = 1; i < tokens.size(); ++i)
            m_names.Add(TextOf(WithoutLeadingSpace(tokens[i])));
    }
}

void CPlaybackEntry::ParseSamples(const std::string& text, size_t from)
{
    const char* at = text.c_str() + from;
    const char* const end = text.c_str() + text.size();
    const locale_t c_locale = CLocale();
    while (at < end) {
        while (at < end && IsWordSeparator(*at))
            ++at;
        const char* word = at;
        while (at < end && !IsWordSeparator(*at))
            ++at;
        if (at == word)
            break;
        // The word ends at a separator or at the text's terminating zero, where the
        // conversion stops too; it counts only when it converts to its last character.
        char* stop = nullptr;
        const double number = c_locale ? strtod_l(word, &stop, c_locale) : std::strtod(word, &stop);
        if (stop == at)
            m_samples.push_back(static_cast<float>(number));
    }
    const size_t whole = m_samples.size() - m_samples.size() % static_cast<size_t>(m_num_channels);
    m_samples.resize(whole);
    m_samples.shrink_to_fit();
}
