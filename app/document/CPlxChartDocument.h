// The open document as the application hands it to the chart controls.
#pragma once

#include "CChartDocument.h"

class CPlxDocument;

// Answers the charts from the application's one document.
class CPlxChartDocument : public CChartDocument
{
public:
    explicit CPlxChartDocument(CPlxDocument& document) : m_document(document) {}

    CDisplaySettings& GetDisplaySettings() override;
    CDataModule* GetDataModule() override;
    double GetDisplayStart() const override;
    // Shows the busy cursor while the titles are gathered.
    void GetChTitlesMap(std::map<int, wxString>& titles) override;
    // The data module does not list the IMUs' display channels nor find the eye-tracker
    // record of a moment yet: both answer none, with a trace line.
    std::vector<IMUDisplayVector> GetIMUDisplayVectors() override;
    CGazePointData* GetEyeTrackingDataVectorAtCursor(double& time_in_block, wxDateTime& block_start,
                                                     float offset) override;

private:
    CPlxDocument& m_document;
};
