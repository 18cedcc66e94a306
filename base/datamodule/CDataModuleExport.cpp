// Recorded data leaving the program as a file, written by the export service over the
// block list.
#include "CDataModule.h"

#include "CRecordingExport.h"

// Made anew for each export, so the separator text, the block list and the total time are those in
// force when the export starts.
CRecordingExport CDataModule::RecordingExport()
{
    return CRecordingExport(BlockPointers(), m_acquisition_settings, m_display_settings.DataSeparatorText(),
                            m_total_recorded_time.load(std::memory_order_acquire), m_progress);
}

int CDataModule::Export(wxString& file_name, int& block_count, const std::vector<CDisplayChannel*>& channels,
                        double& start, double& duration, const CExportParameters& params)
{
    return RecordingExport().Export(file_name, block_count, channels, start, duration, params);
}

std::vector<wxString> CDataModule::ExportedFiles(const wxString& file_name, int block_count,
                                                 const CExportParameters& params)
{
    // Called on the class without a service object, so the answer depends on the three arguments
    // and not on the recorded blocks.
    return CRecordingExport::ExportedFiles(file_name, block_count, params);
}

int CDataModule::ExportText(const wxString& file_name, const std::vector<COnlineBlock*>& blocks, bool tab,
                            const std::vector<CDisplayChannel*>& channels, double& offset, double& duration,
                            const CExportParameters& params)
{
    // A vector of COnlineBlock pointers does not convert to one of CBlock pointers, so the
    // pointers are copied one by one in the same order; the blocks themselves are not copied.
    const std::vector<CBlock*> range(blocks.begin(), blocks.end());
    return RecordingExport().ExportText(file_name, range, tab, channels, offset, duration, params);
}

int CDataModule::ExportScopeData(wxString& file_name, int& file_count, const std::vector<CDisplayChannel*>& channels,
                                 double& start, double& duration, const std::vector<int>& selected,
                                 const CExportParameters& params)
{
    return RecordingExport().ExportScopeData(file_name, file_count, channels, start, duration, selected, params);
}

double CDataModule::TimeInBlock(double time) const
{
    // Needs only the block list, so no export object with its settings is built.
    return CRecordingExport::TimeInBlock(BlockPointers(), time);
}
