// The stimulus-response measurement: the stimuli, the responses and what is measured.
#pragma once

#include "CNotBuiltDialog.h"
#include "CStimRespMeasurementSettings.h"

#include <wx/string.h>

#include <map>

// The caller fills it with SendDataToDialog and, after OK, takes GetDataFromDialog; the
// dialog works on copies. The controls are not built yet: its modal run reports so and ends
// with Cancel, and it hands back the settings it was given.
class CStimulusResponseDialog : public CNotBuiltDialog
{
public:
    static constexpr int DIALOG_ID = 10000;

    CStimulusResponseDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 500),
                            long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void SendDataToDialog(const std::map<int, wxString>& titles, const CStimRespMeasurementSettings& settings);
    CStimRespMeasurementSettings GetDataFromDialog() const { return m_settings; }

    std::map<int, wxString> m_titles;
    CStimRespMeasurementSettings m_settings;
};
