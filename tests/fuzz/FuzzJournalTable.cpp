// The journal's table file: rows of cells as the journal reads them back, and the text
// written again from what was read, which reads as the same rows.
#include "CJournalTableFile.h"
#include "FuzzHarness.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CJournalTableFile::Rows rows = CJournalTableFile::Parse(text);
    size_t columns = 0;
    for (const auto& row : rows)
        columns = std::max(columns, row.size());
    const std::string written = CJournalTableFile::Text(rows, columns);
    // The rows as the table keeps them write the same text, and the text reads back as the
    // rows, each filled up to the widest with empty cells.
    if (CJournalTableFile::Text(CJournalTableFile::ParseJoined(text), columns) != written)
        std::abort();
    CJournalTableFile::Rows filled = rows;
    for (auto& row : filled)
        row.resize(columns);
    if (!rows.empty() && CJournalTableFile::Parse(written) != filled)
        std::abort();
    return 0;
}
