#include "CPlxChartDocument.h"

#include "CPlxDocument.h"

#include <wx/utils.h>

CDisplaySettings& CPlxChartDocument::GetDisplaySettings()
{
    return m_document.m_data_module.GetDisplaySettings();
}

CDataModule* CPlxChartDocument::GetDataModule()
{
    return &m_document.m_data_module;
}

double CPlxChartDocument::GetDisplayStart() const
{
    return m_document.m_display_start;
}

void CPlxChartDocument::GetChTitlesMap(std::map<int, wxString>& titles)
{
    wxBusyCursor busy;
    m_document.m_data_module.GetChTitlesMap(titles);
}

std::vector<CChartDocument::IMUDisplayVector> CPlxChartDocument::GetIMUDisplayVectors()
{
    return m_document.m_data_module.GetIMUDisplayVectors();
}

CGazePointData* CPlxChartDocument::GetEyeTrackingDataVectorAtCursor(double& time_in_block, wxDateTime& block_start,
                                                                    float x)
{
    return m_document.m_data_module.GetEyeTrackingDataVectorAtCursor(time_in_block, block_start, x);
}
