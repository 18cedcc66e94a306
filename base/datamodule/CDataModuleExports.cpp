// The analysis modules' exports (eye tracking, EEG segments, RR intervals, stimulus
// responses), by the export service over the block list; the module keeps the settings they
// were last made with and the files that could not be written.
#include "CDataModule.h"

#include "CModuleExports.h"

std::vector<wxString> CDataModule::EyeTrackingExportNames(const wxString& file_name, size_t blocks)
{
    return CModuleExports::EyeTrackingExportNames(file_name, blocks);
}

int CDataModule::ExportEyeTrackingData(wxString& file_name)
{
    return CModuleExports(BlockPointers(), m_acquisition_settings)
        .ExportEyeTrackingData(file_name, m_unwritten_export_files);
}

int CDataModule::ExportEEGSegments(wxString& file_name, CSegmentExportData& settings)
{
    m_segment_export_data = settings;
    return CModuleExports(BlockPointers(), m_acquisition_settings).ExportEEGSegments(file_name, m_segment_export_data);
}

int CDataModule::ExportRRIntervals(double level1, double level2, int channel, wxString& file_name, int type)
{
    return CModuleExports(BlockPointers(), m_acquisition_settings)
        .ExportRRIntervals(level1, level2, channel, file_name, type);
}

wxString CDataModule::StimulusFileName(const wxString& name)
{
    return CModuleExports::StimulusFileName(name);
}

int CDataModule::ExportStimResponseData(const wxString& folder, const wxString& base_name,
                                        const CStimRespMeasurementSettings& settings)
{
    m_stim_resp_settings = settings;
    return CModuleExports(BlockPointers(), m_acquisition_settings)
        .ExportStimResponseData(folder, base_name, m_stim_resp_settings, m_unwritten_export_files);
}
