/*
 * Passes the charts' requests on to the one document it refers to. The display start is the
 * document's own value; everything else comes from its data module. Nothing is cached here, so the
 * document must outlive this object.
 */
#include "CPlxChartDocument.h"

#include "CPlxDocument.h"

#include <wx/utils.h>

CDisplaySettings& CPlxChartDocument::GetDisplaySettings()
{
    return m_document.DataModule().GetDisplaySettings();
}

CDataModule* CPlxChartDocument::GetDataModule()
{
    // Never null; the module stays a member of the document, so callers must not delete it.
    return &m_document.DataModule();
}

double CPlxChartDocument::GetDisplayStart() const
{
    return m_document.DisplayStart();
}

void CPlxChartDocument::GetChTitlesMap(std::map<int, wxString>& titles)
{
    wxBusyCursor busy;
    m_document.DataModule().GetChTitlesMap(titles);
}

std::vector<CChartDocument::IMUDisplayVector> CPlxChartDocument::GetIMUDisplayVectors()
{
    return m_document.DataModule().GetIMUDisplayVectors();
}

CGazePointData* CPlxChartDocument::GetEyeTrackingDataVectorAtCursor(double& time_in_block, wxDateTime& block_start,
                                                                    float x)
{
    return m_document.DataModule().GetEyeTrackingDataVectorAtCursor(time_in_block, block_start, x);
}
