#include "CJournalTableFile.h"

#include "CCommaTextFile.h"

#include <wx/convauto.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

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

// The bytes that make a field quoted.
bool IsSpecial(char c)
{
    return c == ',' || c == '"' || IsLineEnd(c);
}

// Every byte that makes a field quoted lies below this one.
const unsigned char FIRST_PLAIN_BYTE = ',' + 1;

uint64_t Word(const char* at)
{
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Whether any of the word's eight bytes lies below FIRST_PLAIN_BYTE: such a byte sets its
// top bit in the subtraction, where a byte of 0x80 or more (UTF-8) had it set already.
bool HasLowByte(uint64_t word)
{
    const uint64_t ones = ~uint64_t(0) / 0xFF;
    return ((word - ones * FIRST_PLAIN_BYTE) & ~word & (ones * 0x80)) != 0;
}

// Copies the cell's bytes to `out`, eight at a time when it has eight, and tells whether
// one of them lies below FIRST_PLAIN_BYTE. Returns the end of the copy.
char* CopyCell(char* out, const char* cell, size_t size, bool& low)
{
    bool any = false;
    if (size < sizeof(uint64_t)) {
        for (size_t i = 0; i < size; ++i) {
            any |= static_cast<unsigned char>(cell[i]) < FIRST_PLAIN_BYTE;
            out[i] = cell[i];
        }
        low = any;
        return out + size;
    }
    // The last word overlaps the one before it unless the size is a multiple of eight.
    for (size_t i = 0; i + sizeof(uint64_t) <= size; i += sizeof(uint64_t)) {
        const uint64_t word = Word(cell + i);
        any |= HasLowByte(word);
        std::memcpy(out + i, &word, sizeof word);
    }
    const uint64_t last = Word(cell + size - sizeof(uint64_t));
    any |= HasLowByte(last);
    std::memcpy(out + size - sizeof(uint64_t), &last, sizeof last);
    low = any;
    return out + size;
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
    bool low = false;
    char* const copied = CopyCell(out, begin, cell.size(), low);
    if (!low || std::none_of(begin, end, IsSpecial))
        return copied;
    return WriteQuoted(out, begin, end);
}

// The text's next bytes, in a buffer that is handed to the writer whenever the next bytes
// might not fit. A buffer that stays in the processor's cache, used again and again, costs
// far less than fresh memory for the whole text.
class PieceBuffer
{
public:
    explicit PieceBuffer(const CJournalTableFile::Writer& write) : m_write(write), m_bytes(PIECE_BYTES) {}

    char* Start() { return m_bytes.data(); }
    // `at`, or the buffer's start once the bytes before `at` are handed on, with room for
    // `size` bytes; null when the writer refused them.
    char* Room(char* at, size_t size)
    {
        if (size_t(m_bytes.data() + m_bytes.size() - at) >= size)
            return at;
        if (!Flush(at))
            return nullptr;
        if (m_bytes.size() < size)
            m_bytes.resize(size);
        return m_bytes.data();
    }
    // Hands on the bytes before `at`.
    bool Flush(const char* at) { return at == m_bytes.data() || m_write(m_bytes.data(), size_t(at - m_bytes.data())); }

private:
    static constexpr size_t PIECE_BYTES = 256 * 1024;

    const CJournalTableFile::Writer& m_write;
    std::vector<char> m_bytes;
};

// Writes the row's line at `out`, returning its end; null when the writer refused a piece.
char* WriteLine(PieceBuffer& pieces, char* out, const CJournalTableFile::Row& cells, size_t columns)
{
    const size_t filled = std::min(columns, cells.size());
    for (size_t column = 0; column < filled; ++column) {
        // The comma and the field quoted, with every byte doubled.
        out = pieces.Room(out, 2 * cells[column].size() + 3);
        if (!out)
            return nullptr;
        if (column > 0)
            *out++ = ',';
        out = WriteField(out, cells[column]);
    }
    // The empty fields' commas and the line end.
    out = pieces.Room(out, columns + 1);
    if (!out)
        return nullptr;
    for (size_t column = std::max<size_t>(filled, 1); column < columns; ++column)
        *out++ = ',';
    *out++ = '\n';
    return out;
}

} // namespace

std::string CJournalTableFile::Text(const Rows& rows, size_t columns)
{
    std::string text;
    Write(rows, columns, [&text](const char* bytes, size_t size) {
        text.append(bytes, size);
        return true;
    });
    return text;
}

bool CJournalTableFile::Write(const Rows& rows, size_t columns, const Writer& write)
{
    PieceBuffer pieces(write);
    char* out = pieces.Start();
    for (const Row& cells : rows) {
        out = WriteLine(pieces, out, cells, columns);
        if (!out)
            return false;
    }
    if (rows.empty())
        *out++ = '\n';
    return pieces.Flush(out);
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
