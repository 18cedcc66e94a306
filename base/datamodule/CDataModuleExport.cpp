// Recorded data leaving the program as a file: the span's blocks and the writer of the
// file name's extension.
#include "CDataModule.h"

#include "CExportParameters.h"
#include "CTraceLog.h"
#include "ZvoErrorCodes.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <vector>

namespace {

// The blocks a span of the timeline touches, and the start within the first of them.
struct ExportBlockRange
{
    std::vector<COnlineBlock*> blocks;
    double offset = 0;
};

double ExportBlockLength(const COnlineBlock& block)
{
    const double speed = block.m_acq_settings.m_speed;
    return speed > 0 ? static_cast<double>(std::max<int64_t>(block.m_acq_settings.m_num_points, 0)) / speed : 0;
}

// "run.txt", block n: "run<n>.txt" in the same folder.
wxString NumberedExportFile(const wxFileName& name, int n)
{
    wxString path = name.GetPathWithSep() + name.GetName() + wxString::Format(wxT("%d."), n);
    return path + name.GetExt();
}

// One block into a text file of its own, replacing a file of that name: the writer's result,
// or 15 when the file cannot be opened or completed.
int WriteBlockTextFile(const wxString& path, COnlineBlock& block, const wxString& separator,
                       const std::vector<CDisplayChannel*>& channels, double& offset, double& duration,
                       const CExportParameters& params)
{
    wxFileOutputStream out(path);
    if (!out.IsOk())
        return ERROR_OPENING_FOR_WRITING;
    int result = block.WriteTextFile(out, separator, channels, offset, duration, params);
    if (result == 0 && !out.Close())
        result = ERROR_OPENING_FOR_WRITING;
    return result;
}

} // namespace

int CDataModule::Export(wxString& file_name, int& block_count, const std::vector<CDisplayChannel*>& channels,
                        double& start, double& duration, const CExportParameters& params)
{
    if (duration < 0) {
        start = 0;
        duration = m_total_recorded_time.load(std::memory_order_acquire);
    }
    // A start in no block exports nothing: the range is empty and the count 0.
    ExportBlockRange range;
    double block_start = 0;
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
        const double block_end = block_start + ExportBlockLength(*block);
        if (range.blocks.empty() && block_start <= start && start < block_end)
            range.offset = start - block_start;
        if (!range.blocks.empty() || (block_start <= start && start < block_end))
            range.blocks.push_back(block.get());
        if (!range.blocks.empty() && block_start < start + duration && start + duration <= block_end)
            break;
        block_start = block_end;
    }
    block_count = static_cast<int>(range.blocks.size());

    const wxFileName name(file_name);
    const wxString ext = name.GetExt();
    const bool xls = ext.Contains(wxT("xls"));
    if (!ext.Contains(wxT("txt")) && !xls)
        return ext.Contains(wxT("mat")) || ext.Contains(wxT("dat")) || ext.Contains(wxT("edf")) ? CODE_BASE_CLASS : 0;
    const wxString separator = xls ? wxString(wxT("\t")) : m_display_settings.DataSeparatorText();

    // A file that cannot be opened is reported by the result code alone.
    wxLogNull quiet;
    int result = 0;
    double offset = range.offset;
    if (params.m_separate_files && block_count != 1) {
        for (size_t k = 0; k < range.blocks.size() && result == 0 && duration > 0; ++k) {
            range.blocks[k]->UpdateChannelData(m_acquisition_settings, m_progress);
            result = WriteBlockTextFile(NumberedExportFile(name, static_cast<int>(k) + 1), *range.blocks[k], separator,
                                        channels, offset, duration, params);
        }
        return result;
    }
    wxFileOutputStream out(file_name);
    if (!out.IsOk())
        return ERROR_OPENING_FOR_WRITING;
    for (size_t k = 0; k < range.blocks.size() && result == 0 && duration > 0; ++k) {
        range.blocks[k]->UpdateChannelData(m_acquisition_settings, m_progress);
        result = range.blocks[k]->WriteTextFile(out, separator, channels, offset, duration, params);
        if (result == 0 && !out.IsOk())
            result = ERROR_OPENING_FOR_WRITING;
    }
    if (!out.Close() && result == 0)
        result = ERROR_OPENING_FOR_WRITING;
    return result;
}

int CDataModule::ExportScopeData(wxString& file_name, int& file_count, const std::vector<CDisplayChannel*>& channels,
                                 double& start, double& duration, const std::vector<int>& selected,
                                 const CExportParameters& params)
{
    file_count = 0;
    const wxFileName name(file_name);
    const wxString ext = name.GetExt();
    wxString separator;
    if (ext.Contains(wxT("txt")))
        separator = m_display_settings.DataSeparatorText();
    else if (ext.Contains(wxT("mat")) || ext.Contains(wxT("dat")))
        separator.clear();
    else if (ext.Contains(wxT("xls")))
        separator = wxT("\t");
    else
        return 0;
    const bool text = !separator.empty();

    wxLogNull quiet;
    // A block position the vector does not reach is not selected.
    size_t position = 0;
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
        if (position >= selected.size())
            break;
        if (selected[position++] == 0)
            continue;
        // Every sweep exports the same window, measured from its own start.
        double offset = start;
        double span = duration;
        ++file_count;
        if (!text)
            return CODE_BASE_CLASS;
        block->UpdateChannelData(m_acquisition_settings, m_progress);
        const int result =
            WriteBlockTextFile(NumberedExportFile(name, file_count), *block, separator, channels, offset, span, params);
        if (result != 0)
            return result;
    }
    return 0;
}

double CDataModule::TimeInBlock(double time) const
{
    double block_start = 0;
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
        const double block_end = block_start + ExportBlockLength(*block);
        if (time < block_end)
            return time - block_start;
        block_start = block_end;
    }
    return time - block_start;
}

int CDataModule::ExportStimResponseData(const wxString& folder, const wxString& base_name,
                                        const CStimRespMeasurementSettings&)
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxT("CDataModule::ExportStimResponseData: the measurement is not built yet: ") + folder +
                          wxT(" ") + base_name + wxT("\n"));
    return CODE_BASE_CLASS;
}
