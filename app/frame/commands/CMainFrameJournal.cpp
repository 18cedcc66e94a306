// The add-to-journal commands and the entry points through which the value bars, the
// device test report and other windows put rows into the journal.
#include "CMainFrame.h"

#include "CAcquisitionModule.h"
#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "CJournalPanel.h"
#include "CMainWinChView.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CStatusBarProgress.h"
#include "zvoVoltText.h"

#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/utils.h>

namespace {

// Gives the character that ends a cell in the meter rows. It is looked up afresh on every call, so
// a changed display setting takes effect with the next row added.
wxString JournalSeparatorOf(CPlxDocument& document)
{
    const CDisplaySettings settings = document.DataModule().GetDisplaySettings();
    // The stored number is used as a table index, so it is limited first: 0 to 4 pass unchanged,
    // while -1 or 7 falls back to entry 1.
    int index = settings.m_data_separator;
    if (index < 0 || index > 4)
        index = 1;
    return wxString(CPlurimondConstants::Data_Separator_Char[index]);
}

} // namespace

// The text commands of this file end here. Without a journal panel the text is dropped, so callers
// need no check of their own.
void CMainFrame::AddtoJournal(const wxString& text)
{
    if (m_journal_panel)
        m_journal_panel->AddToJournal(text);
}

// A frame without a journal panel reports 0 columns, which callers must be ready for.
int CMainFrame::GetNumColumns()
{
    return m_journal_panel ? m_journal_panel->m_sheet->GetNumberCols() : 0;
}

// Without a panel the number is not remembered for one created later.
void CMainFrame::SetNumColumns(int columns)
{
    if (m_journal_panel)
        m_journal_panel->SetNumberCols(columns);
}

// The frame keeps ownership of the sink: callers may use the pointer but must not delete it, and
// it is null when no sink is held.
CProgressSink* CMainFrame::EEGProgress()
{
    return m_progress_sink.get();
}

void CMainFrame::OnAddTitleToJournal(wxCommandEvent&)
{
    // The title knows two kinds only: window mode 0 asks for kind 0 and every other mode for kind
    // 1, so mode 2 gives 1. The data commands below pass the mode on unchanged.
    AddtoJournal(m_document->OnAddTitleToJournal(m_window_mode == 0 ? 0 : 1, false));
}

void CMainFrame::OnAddAllDataToJournal(wxCommandEvent&)
{
    AddtoJournal(m_document->OnAddAllDataToJournal(m_window_mode, false));
}

void CMainFrame::OnAddChDataToJournal(wxCommandEvent&)
{
    AddtoJournal(m_document->OnAddChDataToJournal(m_window_mode));
}

void CMainFrame::OnAddFFTTitleToJournal(wxCommandEvent&)
{
    // The fixed 4 asks for the FFT title whatever window is shown.
    AddtoJournal(m_document->OnAddTitleToJournal(4, false));
}

void CMainFrame::OnAddFFTDataToJournal(wxCommandEvent&)
{
    AddtoJournal(m_document->DataModule().GetFFTDataString());
}

// Three rows: names, read-out functions and units, each cell followed by the separator
// character. A meter without a channel or without a display channel names nothing.
void CMainFrame::OnAddMeterTitleToJournal(wxCommandEvent&)
{
    if (m_document->MainWindowViews().empty())
        return;
    // Taken only after the empty check above, and stored in the member, so the frame's current
    // view is refreshed as a side effect.
    m_current_view = &m_document->GetCurrentView();
    const wxString sep = JournalSeparatorOf(*m_document);
    wxString names = _("Time1") + sep + _("Time2") + sep + _("Time Diff") + sep;
    wxString functions = _("-") + sep + _("-") + sep + _("-") + sep;
    wxString units = _("-") + sep + _("-") + sep + _("sec") + sep;
    for (const Dspl_Channel_info& meter : m_current_view->m_voltmeter_channels) {
        if (meter.m_ch_index < 0 || !meter.m_p_dspl_channel)
            continue;
        // Only 0 to 6 index the name table. Any other function gives an empty cell, but its
        // separator is still written, so the three rows keep the same number of cells.
        const int function = meter.m_meter_function;
        names += meter.m_p_dspl_channel->GetTitle() + sep;
        functions +=
            (function >= 0 && function < 7 ? wxGetTranslation(CPlurimondConstants::MainWindow_CV_Strings[function])
                                           : wxString()) +
            sep;
        units += meter.m_p_dspl_channel->m_units + sep;
    }
    AddtoJournal(names);
    AddtoJournal(functions);
    AddtoJournal(units);
}

// The cursor times and the texts the meter tiles show now, at most the 32 tiles there are.
void CMainFrame::OnAddMeterDataToJournal(wxCommandEvent&)
{
    if (m_document->MainWindowViews().empty())
        return;
    m_current_view = &m_document->GetCurrentView();
    const wxString sep = JournalSeparatorOf(*m_document);
    wxString time1;
    wxString time2;
    wxString difference;
    m_document->DataModule().GetCursorTimeValues(time1, time2, difference);
    wxString row = time1 + sep + time2 + sep + difference + sep;
    const std::vector<Dspl_Channel_info>& meters = m_current_view->m_voltmeter_channels;
    // k counts skipped meters too, because tile k belongs to meter k of the view.
    for (int k = 0; k < static_cast<int>(meters.size()) && k < NUM_METER_TILES; ++k) {
        if (!meters[static_cast<size_t>(k)].m_p_dspl_channel)
            continue;
        // A meter whose tile does not exist still gets an empty cell.
        const zvoVoltText* tile = m_meter_tiles[k];
        row += (tile ? tile->m_text : wxString()) + sep;
    }
    AddtoJournal(row);
}

void CMainFrame::OnAddImageToJournal(wxCommandEvent&)
{
    wxBusyCursor busy;
    const wxBitmap picture = ShownWindowBitmap();
    // A picture that is not valid, or a missing panel, leaves the journal unchanged without a
    // message.
    if (m_journal_panel && picture.IsOk())
        m_journal_panel->AddToJournal(picture.ConvertToImage());
}

void CMainFrame::OnAddOnlinePVLoopDataToJournal()
{
    AddtoJournal(m_document->DataModule().GetPVLoopDataString());
}

void CMainFrame::OnAddOnlineBPDataToJournal(long bar)
{
    AddtoJournal(m_document->DataModule().GetBPDataString(static_cast<int>(bar)));
}

void CMainFrame::OnAddOnlineMBDataToJournal()
{
    AddtoJournal(m_document->DataModule().GetMBDataString());
}

void CMainFrame::OnAddOnlineMCDataToJournal()
{
    AddtoJournal(m_document->DataModule().GetMCDataString());
}

void CMainFrame::OnAddOnlineOSBDataToJournal()
{
    AddtoJournal(m_document->DataModule().GetOSBDataString());
}

void CMainFrame::OnTestReportDataToJournal()
{
    wxString report;
    m_document->DataModule().GetAcquisitionModule().GetTestReportString(report);
    AddtoJournal(report);
}
