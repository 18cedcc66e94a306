// Recorded data leaving the program as a file: the span's blocks and the writer of the
// file name's extension.
#include "CRecordingExport.h"

#include "CBlock.h"
#include "CExportFile.h"
#include "CExportParameters.h"
#include "CMatlab.h"
#include "CTraceLog.h"
#include "ZvoErrorCodes.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// The blocks a span of the timeline touches, and the start within the first of them.
struct ExportBlockRange
{
    std::vector<CBlock*> blocks;
    double offset = 0;
};

// The writer a file name's extension names.
enum class ExportWriter
{
    NONE,
    TEXT,
    MAT,
    DADISP,
    EDF,
};

double ExportBlockLength(const CBlock& block)
{
    const double speed = block.m_acq_settings.m_speed;
    return speed > 0 ? static_cast<double>(std::max<int64_t>(block.m_acq_settings.m_num_points, 0)) / speed : 0;
}

// The extension is matched without regard to case ("TXT" is text); a text export of "xls"
// is tab-separated. The scope window has no EDF branch.
ExportWriter WriterOfExtension(const wxString& extension, bool scope, bool& tab)
{
    const wxString ext = extension.Lower();
    tab = false;
    if (ext.Contains(wxT("txt")))
        return ExportWriter::TEXT;
    if (!scope && ext.Contains(wxT("xls"))) {
        tab = true;
        return ExportWriter::TEXT;
    }
    if (ext.Contains(wxT("mat")))
        return ExportWriter::MAT;
    if (ext.Contains(wxT("dat")))
        return ExportWriter::DADISP;
    if (scope && ext.Contains(wxT("xls"))) {
        tab = true;
        return ExportWriter::TEXT;
    }
    if (!scope && ext.Contains(wxT("edf")))
        return ExportWriter::EDF;
    return ExportWriter::NONE;
}

// "run.txt", block n: "run<n>.txt" in the same folder.
wxString NumberedExportFile(const wxFileName& name, int n)
{
    wxString path = name.GetPathWithSep() + name.GetName() + wxString::Format(wxT("%d."), n);
    return path + name.GetExt();
}

// One block into a text file of its own, replacing a file of that name: the writer's result,
// or 15 when the file cannot be opened or completed (and then no file is left).
int WriteBlockTextFile(const wxString& path, CBlock& block, const wxString& separator,
                       const std::vector<CDisplayChannel*>& channels, double& offset, double& duration,
                       const CExportParameters& params)
{
    CExportFile file(path);
    wxFileOutputStream out(path);
    if (!out.IsOk())
        return ERROR_OPENING_FOR_WRITING;
    int result = block.WriteTextFile(out, separator, channels, offset, duration, params);
    if (!out.Close() && result == 0)
        result = ERROR_OPENING_FOR_WRITING;
    if (result == 0)
        file.Keep();
    return result;
}

// A MAT-file over the blocks or sweeps that `next` hands out: the header with `count`, then
// each one's matrix and marks, the marks numbered across the file. Written whole or not at
// all: a failed write leaves no file.
template <typename NextBlock> int WriteMatFile(const wxString& path, uint32_t count, const NextBlock& next)
{
    CExportFile guard(path);
    FILE* file = std::fopen(path.fn_str(), "wb");
    if (!file)
        return ERROR_OPENING_FOR_WRITING;
    int result = CMatlab::WriteHeader(file, count) ? 0 : ERROR_OPENING_FOR_WRITING;
    int mark_counter = 0;
    for (int n = 1; result == 0; ++n) {
        bool more = false;
        result = next(file, n, mark_counter, more);
        if (!more)
            break;
    }
    if (std::fflush(file) != 0 && result == 0)
        result = ERROR_OPENING_FOR_WRITING;
    if (std::fclose(file) != 0 && result == 0)
        result = ERROR_OPENING_FOR_WRITING;
    if (result == 0)
        guard.Keep();
    return result;
}

} // namespace

CRecordingExport::CRecordingExport(std::vector<CBlock*> blocks, CAcquisitionSettings& settings,
                                   const wxString& separator, double total_time, CProgressSink* recompute)
    : m_blocks(std::move(blocks)), m_settings(settings), m_separator(separator), m_total_time(total_time),
      m_recompute(recompute)
{
}

int CRecordingExport::Export(wxString& file_name, int& block_count, const std::vector<CDisplayChannel*>& channels,
                             double& start, double& duration, const CExportParameters& params)
{
    if (duration < 0) {
        start = 0;
        duration = m_total_time;
    }
    // A start in no block exports nothing: the range is empty and the count 0.
    ExportBlockRange range;
    double block_start = 0;
    for (CBlock* block : m_blocks) {
        const double block_end = block_start + ExportBlockLength(*block);
        if (range.blocks.empty() && block_start <= start && start < block_end)
            range.offset = start - block_start;
        if (!range.blocks.empty() || (block_start <= start && start < block_end))
            range.blocks.push_back(block);
        if (!range.blocks.empty() && block_start < start + duration && start + duration <= block_end)
            break;
        block_start = block_end;
    }
    block_count = static_cast<int>(range.blocks.size());

    const wxFileName name(file_name);
    bool tab = false;
    const ExportWriter writer = WriterOfExtension(name.GetExt(), false, tab);
    if (writer == ExportWriter::NONE)
        return CODE_UNKNOWN_EXPORT_TYPE;
    // A file that cannot be opened is reported by the result code alone.
    wxLogNull quiet;
    double offset = range.offset;
    switch (writer) {
    case ExportWriter::TEXT:
        return ExportText(file_name, range.blocks, tab, channels, offset, duration, params);
    case ExportWriter::MAT: {
        size_t k = 0;
        return WriteMatFile(
            file_name, static_cast<uint32_t>(block_count), [&](FILE* file, int n, int& marks, bool& more) {
                if (k >= range.blocks.size() || !(duration > 0))
                    return 0;
                CBlock& block = *range.blocks[k++];
                block.UpdateChannelData(m_settings, m_recompute);
                more = true;
                return block.WriteMatLabFile(file, channels, offset, duration, n, marks, params.m_value_type,
                                             params.m_points_per_value, params.m_include_titles, params.m_include_time);
            });
    }
    case ExportWriter::DADISP:
    case ExportWriter::EDF: {
        // Each block into a numbered file of its own, whatever the one-file-per-block option.
        int result = 0;
        for (size_t k = 0; k < range.blocks.size() && result == 0 && duration > 0; ++k) {
            CBlock& block = *range.blocks[k];
            block.UpdateChannelData(m_settings, m_recompute);
            const wxString path = NumberedExportFile(name, static_cast<int>(k) + 1);
            result =
                writer == ExportWriter::DADISP
                    ? block.WriteDADISPFile(path, channels, offset, duration, params.m_value_type,
                                            params.m_points_per_value, params.m_include_titles, params.m_include_time)
                    : block.WriteEDFFile(path, channels, offset, duration, params.m_value_type,
                                         params.m_points_per_value, params.m_include_titles, params.m_include_time);
        }
        return result;
    }
    case ExportWriter::NONE:
        break;
    }
    return CODE_UNKNOWN_EXPORT_TYPE;
}

std::vector<wxString> CRecordingExport::ExportedFiles(const wxString& file_name, int block_count,
                                                      const CExportParameters& params)
{
    const wxFileName name(file_name);
    bool tab = false;
    const ExportWriter writer = WriterOfExtension(name.GetExt(), false, tab);
    const bool numbered = writer == ExportWriter::DADISP || writer == ExportWriter::EDF ||
                          (writer == ExportWriter::TEXT && params.m_separate_files && block_count != 1);
    std::vector<wxString> files;
    if (writer == ExportWriter::NONE)
        return files;
    // A single file is written even for a span of no block.
    if (!numbered) {
        files.push_back(file_name);
        return files;
    }
    for (int k = 1; k <= block_count; ++k)
        files.push_back(NumberedExportFile(name, k));
    return files;
}

int CRecordingExport::ExportText(const wxString& file_name, const std::vector<CBlock*>& blocks, bool tab,
                                 const std::vector<CDisplayChannel*>& channels, double& offset, double& duration,
                                 const CExportParameters& params)
{
    const wxString separator = tab ? wxString(wxT("\t")) : m_separator;
    int result = 0;
    if (params.m_separate_files && blocks.size() != 1) {
        const wxFileName name(file_name);
        for (size_t k = 0; k < blocks.size() && result == 0 && duration > 0; ++k) {
            blocks[k]->UpdateChannelData(m_settings, m_recompute);
            result = WriteBlockTextFile(NumberedExportFile(name, static_cast<int>(k) + 1), *blocks[k], separator,
                                        channels, offset, duration, params);
        }
        return result;
    }
    CExportFile file(file_name);
    wxFileOutputStream out(file_name);
    if (!out.IsOk())
        return ERROR_OPENING_FOR_WRITING;
    for (size_t k = 0; k < blocks.size() && result == 0 && duration > 0; ++k) {
        blocks[k]->UpdateChannelData(m_settings, m_recompute);
        result = blocks[k]->WriteTextFile(out, separator, channels, offset, duration, params);
    }
    if (!out.Close() && result == 0)
        result = ERROR_OPENING_FOR_WRITING;
    if (result == 0)
        file.Keep();
    return result;
}

int CRecordingExport::ExportScopeData(wxString& file_name, int& file_count,
                                      const std::vector<CDisplayChannel*>& channels, double& start, double& duration,
                                      const std::vector<int>& selected, const CExportParameters& params)
{
    file_count = 0;
    const wxFileName name(file_name);
    bool tab = false;
    const ExportWriter writer = WriterOfExtension(name.GetExt(), true, tab);
    if (writer == ExportWriter::NONE)
        return CODE_UNKNOWN_EXPORT_TYPE;
    const wxString separator = tab ? wxString(wxT("\t")) : m_separator;

    // The selected sweeps, in list order; a block position the vector does not reach is not
    // selected.
    std::vector<CBlock*> sweeps;
    size_t position = 0;
    for (CBlock* block : m_blocks) {
        if (position >= selected.size())
            break;
        if (selected[position++] != 0)
            sweeps.push_back(block);
    }
    wxLogNull quiet;
    if (writer == ExportWriter::MAT) {
        size_t k = 0;
        return WriteMatFile(file_name, 1, [&](FILE* file, int n, int& marks, bool& more) {
            if (k >= sweeps.size())
                return 0;
            CBlock& sweep = *sweeps[k++];
            ++file_count;
            more = true;
            // Every sweep exports the same window, measured from its own start.
            double offset = start;
            double span = duration;
            sweep.UpdateChannelData(m_settings, m_recompute);
            return sweep.WriteMatLabFile(file, channels, offset, span, n, marks, params.m_value_type,
                                         params.m_points_per_value, params.m_include_titles, params.m_include_time);
        });
    }
    for (CBlock* sweep : sweeps) {
        double offset = start;
        double span = duration;
        ++file_count;
        sweep->UpdateChannelData(m_settings, m_recompute);
        const wxString path = NumberedExportFile(name, file_count);
        const int result =
            writer == ExportWriter::DADISP
                ? sweep->WriteDADISPFile(path, channels, offset, span, params.m_value_type, params.m_points_per_value,
                                         params.m_include_titles, params.m_include_time)
                : WriteBlockTextFile(path, *sweep, separator, channels, offset, span, params);
        if (result != 0)
            return result;
    }
    return 0;
}

double CRecordingExport::TimeInBlock(const std::vector<CBlock*>& blocks, double time)
{
    double block_start = 0;
    for (const CBlock* block : blocks) {
        const double block_end = block_start + ExportBlockLength(*block);
        if (time < block_end)
            return time - block_start;
        block_start = block_end;
    }
    return time - block_start;
}
