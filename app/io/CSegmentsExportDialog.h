// The settings of the EEG segment export: channel, start, duration and mark prefixes.
#pragma once

#include "CNotBuiltDialog.h"
#include "CSegmentExportData.h"

#include <wx/string.h>

#include <map>

// The caller fills it with SendDataToDialog and, after OK, takes GetDataFromDialog. The
// controls are not built yet: its modal run reports so and ends with Cancel, and it hands
// back the settings it was given.
class CSegmentsExportDialog : public CNotBuiltDialog
{
public:
    CSegmentsExportDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void SendDataToDialog(std::map<int, wxString>& titles, CSegmentExportData& settings);
    CSegmentExportData& GetDataFromDialog();

    CSegmentExportData m_data;
};
