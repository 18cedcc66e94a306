#include "CJournalTableFile.h"

#include "CCommaTextFile.h"

#include <wx/convauto.h>

#include <algorithm>

namespace {

bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

bool IsContinuation(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xBF)
{
    return c >= low && c <= high;
}

// Well-formed UTF-8 as the toolkit's strict converter takes it: no overlong forms, no
// surrogates, nothing past U+10FFFF.
bool IsUtf8(const unsigned char* at, const unsigned char* end)
{
    while (at < end) {
        const unsigned char c = *at;
        if (c < 0x80) {
            ++at;
            continue;
        }
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (size_t(end - at) < length || !IsContinuation(at[1], low, high))
            return false;
        for (size_t i = 2; i < length; ++i)
            if (!IsContinuation(at[i]))
                return false;
        at += length;
    }
    return true;
}

// Reads a quoted field whose opening quote is at `at`; on success `at` stands after the
// closing quote. False, with `at` unchanged, when the quote is never closed.
bool ReadQuoted(const char*& at, const char* end, std::string& cell)
{
    std::string text;
    for (const char* p = at + 1; p < end; ++p) {
        if (*p != '"') {
            text += *p;
            continue;
        }
        if (p + 1 < end && p[1] == '"') {
            text += '"';
            ++p;
            continue;
        }
        cell += text;
        at = p + 1;
        return true;
    }
    return false;
}

// The room a row's line can take at most: every cell quoted with all its bytes doubled.
size_t MostLineBytes(const CJournalTableFile::Row& cells, size_t columns)
{
    size_t most = columns + 1;
    for (size_t column = 0; column < std::min(columns, cells.size()); ++column)
        most += 2 * cells[column].size() + 2;
    return most;
}

// The bytes that make a field quoted.
bool IsSpecial(char c)
{
    return c == ',' || c == '"' || IsLineEnd(c);
}

char* WriteQuoted(char* out, const char* begin, const char* end)
{
    *out++ = '"';
    for (const char* c = begin; c < end; ++c) {
        if (*c == '"')
            *out++ = '"';
        *out++ = *c;
    }
    *out++ = '"';
    return out;
}

// Writes the cell's field at `out`, returning the end of what was written. The bytes are
// copied as they are checked, so that a plain cell is read once; a cell that needs quotes
// is written again over its start.
char* WriteField(char* out, const std::string& cell)
{
    const char* const begin = cell.data();
    const char* const end = begin + cell.size();
    char* at = out;
    for (const char* c = begin; c < end; ++c) {
        if (IsSpecial(*c))
            return WriteQuoted(out, begin, end);
        *at++ = *c;
    }
    return at;
}

} // namespace

// Each line is written into room made for the longest it can be, and the text is cut to
// its length once: appending field by field to a growing string costs more than the fields.
std::string CJournalTableFile::Text(const Rows& rows, size_t columns)
{
    std::string text(1 + rows.size() * (columns * 8 + 1), '\0');
    size_t used = 0;
    for (const Row& cells : rows) {
        const size_t most = MostLineBytes(cells, columns);
        if (text.size() - used < most)
            text.resize(std::max(2 * text.size(), used + most));
        char* out = &text[used];
        for (size_t column = 0; column < columns; ++column) {
            if (column > 0)
                *out++ = ',';
            if (column < cells.size())
                out = WriteField(out, cells[column]);
        }
        *out++ = '\n';
        used = static_cast<size_t>(out - text.data());
    }
    if (rows.empty())
        text[used++] = '\n';
    text.resize(used);
    return text;
}

CJournalTableFile::Rows CJournalTableFile::Parse(const std::string& text)
{
    Rows rows;
    const char* at = text.data();
    const char* const end = at + text.size();
    size_t last_count = 0;
    while (at < end) {
        Row cells;
        cells.reserve(last_count);
        cells.emplace_back();
        while (at < end && !IsLineEnd(*at)) {
            if (*at == ',') {
                cells.emplace_back();
                ++at;
            } else if (*at == '"' && cells.back().empty() && ReadQuoted(at, end, cells.back())) {
                continue;
            } else {
                // The plain run up to the next comma, quote or line end goes in at once.
                const char* stop = at + 1;
                while (stop < end && *stop != ',' && *stop != '"' && !IsLineEnd(*stop))
                    ++stop;
                cells.back().append(at, stop);
                at = stop;
            }
        }
        if (at < end && *at == '\r' && at + 1 < end && at[1] == '\n')
            ++at;
        if (at < end)
            ++at;
        last_count = cells.size();
        rows.push_back(std::move(cells));
    }
    return rows;
}

bool CJournalTableFile::ReadText(const wxString& path, std::string& text)
{
    if (!CCommaTextFile::ReadBytes(path, text))
        return false;
    static const char utf8_mark[] = "\xEF\xBB\xBF";
    const size_t mark = text.compare(0, 3, utf8_mark) == 0 ? 3 : 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    if (IsUtf8(bytes + mark, bytes + text.size())) {
        text.erase(0, mark);
        return true;
    }
    // Not UTF-8 (another byte order mark, or an older file in a single-byte encoding):
    // decoded as the toolkit guesses, then held as UTF-8 like every other text.
    wxConvAuto conversion;
    const wxString decoded(text.data(), conversion, text.size());
    const wxScopedCharBuffer utf8 = decoded.utf8_str();
    text.assign(utf8.data(), utf8.length());
    return true;
}
