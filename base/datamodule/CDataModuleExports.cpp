// The eye-tracking, EEG segment and RR-interval exports. Their writers come with the export work; until
// then a caller learns it from the result instead of finding an empty file.
#include "CDataModule.h"

#include "ZvoErrorCodes.h"

int CDataModule::ExportEyeTrackingData(wxString&)
{
    return CODE_BASE_CLASS;
}

int CDataModule::ExportEEGSegments(wxString&, CSegmentExportData&)
{
    return CODE_BASE_CLASS;
}

int CDataModule::ExportRRIntervals(double, double, int, wxString&, int)
{
    return CODE_BASE_CLASS;
}
