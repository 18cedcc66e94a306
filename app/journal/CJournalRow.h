// One row of the journal table, kept as the text of its line in the table file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The row's cells, UTF-8 texts, one after another in one text, each but the last followed by
// a comma, with where each cell ends. When no cell holds a comma, a double quote or a line
// break (the row is plain), the text is the row's line in the table file as it is, short of
// the empty fields of the columns after its last cell: a long table is saved by copying its
// rows' texts, read from a few blocks per row rather than one object per cell. Cells past
// the last one are empty. Not tied to a thread.
class CJournalRow
{
public:
    CJournalRow() = default;
    explicit CJournalRow(const std::vector<std::string>& cells);
    // A row of a line that holds no double quote and no line break, its commas where
    // `commas` says: its fields are its cells, and the line is the row's text as it is.
    static CJournalRow FromPlainLine(std::string_view line, const std::vector<size_t>& commas);

    // Whether the cell must be quoted in the file: it holds a comma, a quote or a line break.
    static bool NeedsQuotes(std::string_view cell);

    size_t Size() const { return m_ends.size(); }
    bool Empty() const { return m_ends.empty(); }
    // The cell's bytes, without a copy; empty past the last cell.
    std::string_view Cell(size_t index) const;
    // Replaces the cell, adding empty cells before it when the row is shorter.
    void SetCell(size_t index, std::string_view bytes);
    // Puts `count` empty cells before the cell at `pos`; nothing when the row ends before it.
    void InsertEmpty(size_t pos, size_t count);
    // Takes out up to `count` cells from `pos` on.
    void Erase(size_t pos, size_t count);
    void Clear();
    std::vector<std::string> Cells() const;

    // The cells joined by commas.
    const std::string& Text() const { return m_text; }
    // No cell needs quotes, so that Text is the start of the row's line in the file.
    bool IsPlain() const { return m_plain; }

    bool operator==(const CJournalRow& other) const { return m_text == other.m_text && m_ends == other.m_ends; }

private:
    size_t Begin(size_t index) const { return index == 0 ? 0 : m_ends[index - 1] + 1; }
    // Moves the ends from `index` on by `shift` bytes.
    void ShiftEnds(size_t index, std::ptrdiff_t shift);
    void UpdatePlain();

    std::string m_text;
    std::vector<size_t> m_ends;
    bool m_plain = true;
};
