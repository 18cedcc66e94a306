/*
 * Passes the charts' questions about the window, titles and channels to the data module, and
 * answers null without one. The IMU and eye-tracker answers are empty defaults for derived
 * documents.
 */
#include "CChartDocument.h"

#include "CDataModule.h"

CDisplayWindow* CChartDocument::GetDisplayWindow()
{
    CDataModule* module = GetDataModule();
    return module ? &module->GetDisplayWindow() : nullptr;
}

// Without a module the map is left as it was, not cleared.
void CChartDocument::GetChTitlesMap(std::map<int, wxString>& titles)
{
    if (CDataModule* module = GetDataModule())
        module->GetChTitlesMap(titles);
}

CDisplayChannel* CChartDocument::FindDsplChannelByMappedIndex(const int& index)
{
    CDataModule* module = GetDataModule();
    return module ? module->FindDsplChannelByMappedIndex(index) : nullptr;
}

std::vector<CChartDocument::IMUDisplayVector> CChartDocument::GetIMUDisplayVectors()
{
    return {};
}

CGazePointData* CChartDocument::GetEyeTrackingDataVectorAtCursor(double&, wxDateTime&, float)
{
    return nullptr;
}
