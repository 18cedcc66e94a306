// The macro sheets: the stimulus tables of the document's macro-sheet folder, held whole
// by the frame for the macro runner.
#include "CMainFrame.h"

#include "CCommaTextFile.h"
#include "CDataModule.h"
#include "CPlxDocument.h"

#include <wx/dir.h>
#include <wx/filename.h>

void CMainFrame::UpdateMacroSheets()
{
    m_macro_sheets.clear();
    m_current_macro_sheet.clear();
    const wxString folder = m_document->DataModule().GetMacroSheetFolder();
    if (!wxDirExists(folder))
        return;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.IsOpened() && dir.GetFirst(&name, wxT("*.csv"), wxDIR_FILES); more;
         more = dir.GetNext(&name)) {
        MacroSheetData& sheet = m_macro_sheets[name];
        sheet.m_name = name;
        LoadMacroSheet(folder + wxFileName::GetPathSeparator() + name, sheet);
    }
    if (m_macro_sheets.size() == 1)
        m_current_macro_sheet = m_macro_sheets.begin()->first;
}

// Every comma starts a new cell; the empty cells at the end of a line are no cells, and
// a line without cells adds no row.
void CMainFrame::LoadMacroSheet(wxString path, MacroSheetData& sheet)
{
    wxString text;
    if (!CCommaTextFile::ReadText(path, text))
        return;
    CCommaTextFile::ForEachLine(text, [&sheet](std::vector<wxString>& cells) {
        while (!cells.empty() && cells.back().empty())
            cells.pop_back();
        if (!cells.empty())
            sheet.m_rows.push_back(std::move(cells));
    });
    sheet.m_current_row = 0;
    sheet.m_row_count = static_cast<int>(sheet.m_rows.size());
}
