// A macro sheet: a comma-separated stimulus file of the document's macro-sheet folder, as
// the main frame loads it, then every row read as the macro runner's steps read it (its
// cells, its text display and colours, the random order).
#include "CMainFrame.h"
#include "FuzzHarness.h"
#include "MacroSheetData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MacroSheetData sheet;
    CMainFrame::LoadMacroSheet(zvofuzz::AsFile(data, size, wxT("sheet.csv")), sheet);
    for (int row = 0; row < sheet.m_row_count; ++row) {
        sheet.m_current_row = row;
        TextDisplayInfo info;
        sheet.GetTextDisplayInfo(info);
        for (int column = -1; column <= 6; ++column)
            sheet.GetColorFromSheet(column);
        sheet.GetRandomRowWithoutDuplicates();
    }
    return 0;
}
