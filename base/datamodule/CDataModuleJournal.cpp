// The pieces of text the journal takes from the data module, and the open file's properties.
#include "CDataModule.h"

#include <wx/intl.h>

namespace {

// DeleteTempFileFolder removes the journal by JOURNAL_FILE and JOURNAL_TABLE_FILE, which a change
// to these two names does not reach.
const wxChar* const JOURNAL_FILE_NAME = wxT("journal.xml");
const wxChar* const JOURNAL_TABLE_FILE_NAME = wxT("jrnl_table.txt");

// Each function's name followed by the separator.
wxString JournalFunctionNames(const std::vector<FN_STRUCT>& functions, const wxString& separator)
{
    // The last name gets a separator too: "Mean" and "Max" with ";" give "Mean;Max;". An empty
    // list gives empty text.
    wxString text;
    for (const FN_STRUCT& entry : functions)
        text << entry.function_name << separator;
    return text;
}

} // namespace

// Needs m_user_folder to be set; with an empty one the path would begin at the separator.
wxString CDataModule::GetJournalFilename() const
{
    return m_user_folder + wxFILE_SEP_PATH + JOURNAL_FILE_NAME;
}

wxString CDataModule::GetJournalTableFilename() const
{
    return m_user_folder + wxFILE_SEP_PATH + JOURNAL_TABLE_FILE_NAME;
}

int CDataModule::CopyJournalFile(wxInputStream& in, wxOutputStream& out)
{
    in.Read(out);
    return 0;
}

// For kinds 1 and 2, part 2 repeats the text once per function, so a heading spans their columns:
// three functions and "A" give "A;A;A;". Part 0 puts a "Title" cell before the names, matching the
// channel title that opens each row of OnAddChDataToJournal.
wxString CDataModule::OnAddTitleToJournal(int kind, wxString text, int part)
{
    const wxString separator = m_display_settings.DataSeparatorText();
    switch (kind) {
    case 1:
    case 2: {
        if (part == 2) {
            wxString spanned;
            for (size_t i = 0; i < m_awin_functions.size(); ++i)
                spanned << text << separator;
            return spanned;
        }
        const wxString names = JournalFunctionNames(m_awin_functions, separator);
        return part == 0 ? _("Title") + separator + names : names;
    }
    case 3:
        return JournalFunctionNames(m_xy_functions, separator);
    case 4:
        return JournalFunctionNames(m_fft_functions, separator);
    default:
        return wxString();
    }
}

wxString CDataModule::OnAddChDataToJournal(int mapped_index, int kind)
{
    CDisplayChannel* channel = FindDsplChannelByMappedIndex(mapped_index);
    if (channel == nullptr)
        return wxString();
    const wxString separator = m_display_settings.DataSeparatorText();
    wxString text = channel->GetTitle() + separator;
    // Other kinds get the title cell alone, with no line end.
    if (kind < 1 || kind > 3)
        return text;
    wxArrayString values;
    GetAwinValueVector(channel, values);
    for (const wxString& value : values)
        text << value << separator;
    return text + wxT("\n");
}

// A negative block means the whole recording, devices included. Otherwise block is a position in
// m_block_list, counted from 0, and not m_block_number; a position past the end leaves text as it
// was.
void CDataModule::GetGeneralProperties(wxString& text, int block)
{
    if (block < 0) {
        m_acquisition_settings.GetGeneralProperties(text, m_total_recorded_time);
        m_acquisition_module.GetGeneralProperties(text);
        return;
    }
    int position = 0;
    for (const std::unique_ptr<COnlineBlock>& each : m_block_list) {
        if (position++ == block) {
            each->m_acq_settings.GetGeneralProperties(text, -1);
            return;
        }
    }
}

void CDataModule::GetERGProperties(wxString& text)
{
    m_acquisition_settings.GetERGProperties(text, m_total_recorded_time);
}

void CDataModule::SetLanguage(wxLanguage language)
{
    m_display_settings.m_language = static_cast<int>(language);
}
