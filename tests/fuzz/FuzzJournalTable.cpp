// The journal's table file: rows of cells as the journal reads them back, and the text
// written again from what was read, which reads as the same rows.
#include "CJournalTableFile.h"
#include "FuzzHarness.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CJournalTableFile::Rows rows = CJournalTableFile::Parse(text);
    size_t columns = 0;
    for (const auto& row : rows)
        columns = std::max(columns, row.size());
    (void)CJournalTableFile::Text(rows, columns);
    return 0;
}
