// The document's exports and EDF import: the current view's channels and the span.
#include "CPlxDocument.h"

#include "CEDFFile.h"

#include "CExportParameters.h"
#include "CTraceLog.h"
#include "ZvoErrorCodes.h"

#include <wx/filename.h>
#include <wx/utils.h>

namespace {

// The display channels of the view's entries in the view's order; an entry without a display
// channel has no column to give.
std::vector<CDisplayChannel*> ViewExportChannels(CDataModule& module, const CMainWinChView& view)
{
    std::vector<CDisplayChannel*> channels;
    for (const Dspl_Channel_info& entry : view.m_chart_channels) {
        // The channel is looked up afresh by mapped index instead of through a pointer kept in the
        // view, so the column list holds channels the module has now.
        if (CDisplayChannel* channel = module.FindDsplChannelByMappedIndex(entry.m_ch_index))
            channels.push_back(channel);
    }
    return channels;
}

} // namespace

int CPlxDocument::Export(wxString& file_name, int& block_count, int visible_only, CExportParameters& params)
{
    wxBusyCursor busy;
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxT("CPlxDocument::Export \n"));
    const std::vector<CDisplayChannel*> channels = ViewExportChannels(m_data_module, GetCurrentView());
    // A nonzero visible_only limits the export to the displayed span; zero passes start 0.0 with
    // duration -1.0, a value no real span can have.
    double start = visible_only ? m_display_start : 0.0;
    double duration = visible_only ? m_display_time : -1.0;
    // Cleared before the extension test, so a caller that gets the early return reads zero blocks
    // and not its own old value.
    block_count = 0;
    // GetExt gives the extension without its dot and Contains matches a part of it, so "zvodata"
    // and "zvodata2" both end here with nothing exported.
    if (wxFileName(file_name).GetExt().Contains(wxT("zvodata")))
        return 0;
    return m_data_module.Export(file_name, block_count, channels, start, duration, params);
}

int CPlxDocument::ExportScopeData(wxString& file_name, int& file_count, const std::vector<int>& selected,
                                  CExportParameters& params)
{
    wxBusyCursor busy;
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxT("CPlxDocument::ExportScopeData\n"));
    const std::vector<CDisplayChannel*> channels = ViewExportChannels(m_data_module, GetCurrentView());
    // Unlike Export, the start handed on is first converted by TimeInBlock; the duration is a
    // length and needs no conversion.
    double start = m_data_module.TimeInBlock(m_display_start);
    double duration = m_display_time;
    return m_data_module.ExportScopeData(file_name, file_count, channels, start, duration, selected, params);
}

int CPlxDocument::ExportStimResponseData(wxString folder, wxString base_name, CStimRespMeasurementSettings settings)
{
    return m_data_module.ExportStimResponseData(folder, base_name, settings);
}

int CPlxDocument::ImportEDFFile(const wxString& path)
{
    // A failed import returns before the settings notification, so the view is not reset for it.
    if (!m_data_module.ImportEDFFile(path))
        return ERROR_OPENING_FOR_READING;
    // The default view shows every channel the file brought.
    OnAcquisitionSettingsChanged();
    return 0;
}

wxString CPlxDocument::EDFImportRefusal(const wxString& path) const
{
    // The reader is local to this call and the method is const, so asking for the refusal text
    // starts no import.
    CEDFFile file;
    return m_data_module.EDFImportRefusal(file, path);
}
