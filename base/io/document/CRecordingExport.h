// Recorded data leaving the program as a file.
#pragma once

#include <wx/string.h>

#include <vector>

class CAcquisitionSettings;
class CBlock;
class CDisplayChannel;
class CExportParameters;
class CProgressSink;

// The exports of a recording's span or sweeps to text, MAT, DADiSP and EDF+ files, one
// writer call per block: each block's channels are brought up to date with the settings
// before it is written. The service lists the blocks in timeline order and refers to the
// settings for one call, owning neither; it runs on the thread that owns the blocks.
class CRecordingExport
{
public:
    // separator: the text export's column separator where the file is not tab-separated;
    // total_time: the recording's seconds, the span of a negative duration; recompute: where
    // the channels' recomputation reports (null: nowhere).
    CRecordingExport(std::vector<CBlock*> blocks, CAcquisitionSettings& settings, const wxString& separator,
                     double total_time, CProgressSink* recompute);

    // Writes the span (start and duration in seconds of the timeline; a negative duration is
    // the whole recording), the writer chosen by the extension without regard to case: "txt"
    // or "xls" (tab-separated) text, "mat" one MAT-file, "dat" a DADiSP file per block,
    // "edf" an EDF+ file per block; numbered files from 1 ("run.dat": run1.dat, ...) where
    // there is one per block. block_count receives the blocks the span covers. 0; 76
    // (nothing written) for an extension that names no writer; 15 when a file cannot be
    // written (that file is not left behind); 77 for data the format cannot hold.
    int Export(wxString& file_name, int& block_count, const std::vector<CDisplayChannel*>& channels, double& start,
               double& duration, const CExportParameters& params);
    // The files a successful Export of block_count blocks to file_name wrote, in order.
    static std::vector<wxString> ExportedFiles(const wxString& file_name, int block_count,
                                               const CExportParameters& params);
    // The same window (from each sweep's own start) of every selected sweep (a non-zero
    // entry per block position): text and DADiSP to a numbered file per sweep, "mat" into
    // one MAT-file whose header counts 1; file_count receives the sweeps exported. 0, or
    // the codes of Export.
    int ExportScopeData(wxString& file_name, int& file_count, const std::vector<CDisplayChannel*>& channels,
                        double& start, double& duration, const std::vector<int>& selected,
                        const CExportParameters& params);
    // The text branch of Export: one file, or one per block when asked and the range holds
    // other than one block.
    int ExportText(const wxString& file_name, const std::vector<CBlock*>& blocks, bool tab,
                   const std::vector<CDisplayChannel*>& channels, double& offset, double& duration,
                   const CExportParameters& params);
    // A time of the timeline (blocks in order) as seconds into the block that holds it
    // (past the last block: from the end of the blocks).
    static double TimeInBlock(const std::vector<CBlock*>& blocks, double time);

private:
    std::vector<CBlock*> m_blocks;
    CAcquisitionSettings& m_settings;
    wxString m_separator;
    double m_total_time;
    CProgressSink* m_recompute;
};
