#include "CJournalRow.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The bytes that make a field quoted.
bool IsQuotedByte(char c)
{
    return c == ',' || c == '"' || c == '\n' || c == '\r';
}

// Every byte that makes a field quoted lies below this one.
const unsigned char FIRST_PLAIN_BYTE = ',' + 1;

uint64_t WordAt(const char* at)
{
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Whether any of the word's eight bytes lies below FIRST_PLAIN_BYTE: such a byte sets its
// top bit in the subtraction, where a byte of 0x80 or more (UTF-8) had it set already.
bool WordHasLowByte(uint64_t word)
{
    const uint64_t ones = ~uint64_t(0) / 0xFF;
    return ((word - ones * FIRST_PLAIN_BYTE) & ~word & (ones * 0x80)) != 0;
}

// Whether one of the bytes lies below FIRST_PLAIN_BYTE, eight at a time when there are eight:
// numbers and words, the usual cells, have none, and are passed without a look at each byte.
bool HasLowByte(std::string_view bytes)
{
    const size_t size = bytes.size();
    if (size < sizeof(uint64_t))
        return std::any_of(bytes.begin(), bytes.end(),
                           [](char c) { return static_cast<unsigned char>(c) < FIRST_PLAIN_BYTE; });
    // The last word overlaps the one before it unless the size is a multiple of eight.
    bool low = WordHasLowByte(WordAt(bytes.data() + size - sizeof(uint64_t)));
    for (size_t i = 0; i + sizeof(uint64_t) <= size; i += sizeof(uint64_t))
        low |= WordHasLowByte(WordAt(bytes.data() + i));
    return low;
}

} // namespace

bool CJournalRow::NeedsQuotes(std::string_view cell)
{
    return HasLowByte(cell) && std::any_of(cell.begin(), cell.end(), IsQuotedByte);
}

CJournalRow::CJournalRow(const std::vector<std::string>& cells)
{
    size_t size = cells.size();
    for (const std::string& cell : cells)
        size += cell.size();
    m_text.reserve(size);
    m_ends.reserve(cells.size());
    for (const std::string& cell : cells) {
        if (!m_ends.empty())
            m_text += ',';
        m_text += cell;
        m_ends.push_back(m_text.size());
        m_plain = m_plain && !NeedsQuotes(cell);
    }
}

CJournalRow CJournalRow::FromPlainLine(std::string_view line, const std::vector<size_t>& commas)
{
    CJournalRow row;
    row.m_text.assign(line.data(), line.size());
    row.m_ends.reserve(commas.size() + 1);
    row.m_ends.assign(commas.begin(), commas.end());
    row.m_ends.push_back(line.size());
    return row;
}

std::string_view CJournalRow::Cell(size_t index) const
{
    if (index >= m_ends.size())
        return std::string_view();
    const size_t begin = Begin(index);
    return std::string_view(m_text.data() + begin, m_ends[index] - begin);
}

void CJournalRow::ShiftEnds(size_t index, std::ptrdiff_t shift)
{
    for (size_t i = index; i < m_ends.size(); ++i)
        m_ends[i] = size_t(std::ptrdiff_t(m_ends[i]) + shift);
}

void CJournalRow::SetCell(size_t index, std::string_view bytes)
{
    if (index >= m_ends.size()) {
        // The missing cells, empty, each after its comma.
        for (size_t i = m_ends.size(); i <= index; ++i) {
            if (i > 0)
                m_text += ',';
            m_ends.push_back(m_text.size());
        }
    }
    const size_t begin = Begin(index);
    const size_t old_size = m_ends[index] - begin;
    m_text.replace(begin, old_size, bytes.data(), bytes.size());
    ShiftEnds(index, std::ptrdiff_t(bytes.size()) - std::ptrdiff_t(old_size));
    UpdatePlain();
}

void CJournalRow::InsertEmpty(size_t pos, size_t count)
{
    if (pos >= m_ends.size() || count == 0)
        return;
    // Each new cell is empty and followed by its comma, all before the cell at `pos`.
    const size_t begin = Begin(pos);
    m_text.insert(begin, count, ',');
    ShiftEnds(pos, std::ptrdiff_t(count));
    std::vector<size_t> ends(count);
    for (size_t i = 0; i < count; ++i)
        ends[i] = begin + i;
    m_ends.insert(m_ends.begin() + std::ptrdiff_t(pos), ends.begin(), ends.end());
}

void CJournalRow::Erase(size_t pos, size_t count)
{
    if (pos >= m_ends.size() || count == 0)
        return;
    const size_t last = std::min(pos + count, m_ends.size());
    if (last == m_ends.size()) {
        // To the end: the comma before the first cell taken goes too.
        m_text.erase(pos == 0 ? 0 : m_ends[pos - 1]);
    } else {
        // Within: the cells go with the comma after each of them.
        const size_t begin = Begin(pos);
        const size_t end = Begin(last);
        m_text.erase(begin, end - begin);
        ShiftEnds(last, -std::ptrdiff_t(end - begin));
    }
    m_ends.erase(m_ends.begin() + std::ptrdiff_t(pos), m_ends.begin() + std::ptrdiff_t(last));
    UpdatePlain();
}

void CJournalRow::Clear()
{
    m_text.clear();
    m_ends.clear();
    m_plain = true;
}

std::vector<std::string> CJournalRow::Cells() const
{
    std::vector<std::string> cells;
    cells.reserve(m_ends.size());
    for (size_t i = 0; i < m_ends.size(); ++i)
        cells.emplace_back(Cell(i));
    return cells;
}

// Plain when the only commas are the ones between the cells and nothing else needs quotes.
void CJournalRow::UpdatePlain()
{
    const size_t commas = size_t(std::count(m_text.begin(), m_text.end(), ','));
    m_plain = commas + 1 == std::max<size_t>(m_ends.size(), 1) &&
              std::none_of(m_text.begin(), m_text.end(), [](char c) { return c == '"' || c == '\n' || c == '\r'; });
}
