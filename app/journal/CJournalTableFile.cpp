#include "CJournalTableFile.h"

#include "CCommaTextFile.h"

#include <wx/convauto.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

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
        // Plain ASCII, most of a table, eight bytes at a time.
        uint64_t word;
        if (size_t(end - at) >= sizeof word) {
            std::memcpy(&word, at, sizeof word);
            if ((word & (~uint64_t(0) / 0xFF * 0x80)) == 0) {
                at += sizeof word;
                continue;
            }
        }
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

// Reads the cells of the line at `at` into `cells`, which holds one empty cell to start
// with, and leaves `at` at the line's end or the text's.
void ReadCells(const char*& at, const char* end, CJournalTableFile::Row& cells)
{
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
}

char* WriteQuoted(char* out, std::string_view cell)
{
    *out++ = '"';
    for (char c : cell) {
        if (c == '"')
            *out++ = '"';
        *out++ = c;
    }
    *out++ = '"';
    return out;
}

char* WritePlainBytes(char* out, std::string_view bytes)
{
    if (!bytes.empty())
        std::memcpy(out, bytes.data(), bytes.size());
    return out + bytes.size();
}

// The text's next bytes, in a buffer that is handed to the writer whenever the next bytes
// might not fit. Each write to a file costs the file system a fixed price (its times and
// its journal), so the buffer is made as large as the whole text is expected to be, up to
// a bound; the memory a smaller text leaves untouched costs nothing.
class PieceBuffer
{
public:
    PieceBuffer(const CJournalTableFile::Writer& write, size_t expected)
        : m_write(write), m_size(std::clamp(expected, MIN_PIECE_BYTES, MAX_PIECE_BYTES)), m_bytes(new char[m_size])
    {
    }

    char* Start() { return m_bytes.get(); }
    // `at`, or the buffer's start once the bytes before `at` are handed on, with room for
    // `size` bytes; null when the writer refused them.
    char* Room(char* at, size_t size)
    {
        if (size_t(m_bytes.get() + m_size - at) >= size)
            return at;
        if (!Flush(at))
            return nullptr;
        if (m_size < size) {
            m_size = size;
            m_bytes.reset(new char[m_size]);
        }
        return m_bytes.get();
    }
    // Hands on the bytes before `at`.
    bool Flush(const char* at) { return at == m_bytes.get() || m_write(m_bytes.get(), size_t(at - m_bytes.get())); }

private:
    static constexpr size_t MIN_PIECE_BYTES = 4 * 1024;
    static constexpr size_t MAX_PIECE_BYTES = 16 * 1024 * 1024;

    const CJournalTableFile::Writer& m_write;
    size_t m_size;
    std::unique_ptr<char[]> m_bytes;
};

// At most the bytes of the row's line: every cell quoted with its quotes doubled, and the
// commas and the line end.
size_t MostLineBytes(const CJournalRow& row, size_t columns)
{
    return (row.IsPlain() ? 1 : 2) * row.Text().size() + 3 * columns + 1;
}

size_t MostLineBytes(const CJournalTableFile::Row& cells, size_t columns)
{
    size_t bytes = 3 * std::max(columns, cells.size()) + 1;
    for (const std::string& cell : cells)
        bytes += 2 * cell.size();
    return bytes;
}

// Writes the row's line at `out`, returning its end; null when the writer refused a piece.
char* WriteLine(PieceBuffer& pieces, char* out, const CJournalRow& row, size_t columns)
{
    const size_t filled = std::min(columns, row.Size());
    if (row.IsPlain() && filled == row.Size()) {
        // The row's text is its line up to the empty fields; room for them and the line end too.
        out = pieces.Room(out, row.Text().size() + columns + 1);
        if (!out)
            return nullptr;
        out = WritePlainBytes(out, row.Text());
    } else {
        for (size_t column = 0; column < filled; ++column) {
            const std::string_view cell = row.Cell(column);
            // The comma and the field quoted, with every byte doubled.
            out = pieces.Room(out, 2 * cell.size() + 3);
            if (!out)
                return nullptr;
            if (column > 0)
                *out++ = ',';
            out = CJournalRow::NeedsQuotes(cell) ? WriteQuoted(out, cell) : WritePlainBytes(out, cell);
        }
        // The empty fields' commas and the line end.
        out = pieces.Room(out, columns + 1);
        if (!out)
            return nullptr;
    }
    for (size_t column = std::max<size_t>(filled, 1); column < columns; ++column)
        *out++ = ',';
    *out++ = '\n';
    return out;
}

// Writes the rows' lines, each row first made a CJournalRow by `joined`.
template <typename Rows, typename Joined>
bool WriteRows(const Rows& rows, size_t columns, const CJournalTableFile::Writer& write, Joined joined)
{
    size_t expected = 1;
    for (const auto& row : rows)
        expected += MostLineBytes(row, columns);
    PieceBuffer pieces(write, expected);
    char* out = pieces.Start();
    for (const auto& row : rows) {
        out = WriteLine(pieces, out, joined(row), columns);
        if (!out)
            return false;
    }
    if (rows.empty())
        *out++ = '\n';
    return pieces.Flush(out);
}

template <typename Rows> std::string TableTextOf(const Rows& rows, size_t columns)
{
    std::string text;
    CJournalTableFile::Write(rows, columns, [&text](const char* bytes, size_t size) {
        text.append(bytes, size);
        return true;
    });
    return text;
}

} // namespace

std::string CJournalTableFile::Text(const Rows& rows, size_t columns)
{
    return TableTextOf(rows, columns);
}

std::string CJournalTableFile::Text(const std::vector<CJournalRow>& rows, size_t columns)
{
    return TableTextOf(rows, columns);
}

bool CJournalTableFile::Write(const Rows& rows, size_t columns, const Writer& write)
{
    return WriteRows(rows, columns, write, [](const Row& cells) { return CJournalRow(cells); });
}

bool CJournalTableFile::Write(const std::vector<CJournalRow>& rows, size_t columns, const Writer& write)
{
    return WriteRows(rows, columns, write, [](const CJournalRow& row) -> const CJournalRow& { return row; });
}

std::vector<CJournalRow> CJournalTableFile::ParseJoined(const std::string& text)
{
    std::vector<CJournalRow> rows;
    const char* at = text.data();
    const char* const end = at + text.size();
    Row cells;
    std::vector<size_t> commas;
    while (at < end) {
        // A line without a quote is its row's text as it is, found in one pass with its commas.
        commas.clear();
        const char* stop = at;
        for (; stop < end && *stop != '"' && !IsLineEnd(*stop); ++stop)
            if (*stop == ',')
                commas.push_back(size_t(stop - at));
        if (stop == end || *stop != '"') {
            rows.push_back(CJournalRow::FromPlainLine(std::string_view(at, size_t(stop - at)), commas));
            at = stop;
        } else {
            cells.assign(1, std::string());
            ReadCells(at, end, cells);
            rows.emplace_back(cells);
        }
        if (at < end && *at == '\r' && at + 1 < end && at[1] == '\n')
            ++at;
        if (at < end)
            ++at;
    }
    return rows;
}

CJournalTableFile::Rows CJournalTableFile::Parse(const std::string& text)
{
    Rows rows;
    for (const CJournalRow& row : ParseJoined(text))
        rows.push_back(row.Cells());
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
