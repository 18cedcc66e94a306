// The preferences notebook: channel, stimulator, options, macros, events and views pages.
#pragma once

#include "CAcquisitionSettings.h"
#include "CNotBuiltDialog.h"

class CPlxDocument;

// Pages by mask bit: 0x01 Channel, 0x04 Stimulator (left out without a stimulator output),
// 0x08 Options, 0x10 Macros, 0x20 Events, 0x80 Views. It edits a copy of the acquisition
// settings: ReadSettingsFromDocument fills it, SaveSettingsToDocument writes it back after
// OK. The pages are not built yet: its modal run reports so and ends with Cancel, and
// SaveSettingsToDocument changes nothing.
class CPrefDialog : public CNotBuiltDialog
{
public:
    CPrefDialog(wxWindow* parent, int page_mask, const CAcquisitionSettings& settings, wxWindowID id,
                const wxString& caption, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    void ReadSettingsFromDocument(CPlxDocument* document);
    void SaveSettingsToDocument(CPlxDocument* document);

    int m_page_mask;
    CAcquisitionSettings m_acquisition_settings;
};
