// The base of the set-up dialogs that edit one computed channel of a working copy of the
// acquisition settings.
#pragma once

#include "CZvoDialog.h"

class CAcquisitionSettings;
class CCompChannelSettings;

// The caller fills such a dialog with SetDialogParameters(settings, j) and, on OK, reads it
// back with GetSettings(settings): the dialog keeps j between the two and edits computed
// channel j of the same copy. This class keeps j, finds the channel's entry and writes the
// read-back's trace line, so that a derived dialog holds only its controls and their
// values.
class CChannelSetupDialog : public CZvoDialog
{
    wxDECLARE_ABSTRACT_CLASS(CChannelSetupDialog);

public:
    // The computed channel being set up, as SetDialogParameters was given it.
    int m_cur_ch_index = 0;

protected:
    CChannelSetupDialog() = default;

    // Computed channel m_cur_ch_index of the settings; an index outside them throws
    // std::out_of_range.
    CCompChannelSettings& ChannelEntry(CAcquisitionSettings& settings) const;
    // "<dialog>::GetSettings: m_cur_ch_index = <j> \n" into the trace log while it is on;
    // the dialog's registered class name unless `dialog` names another.
    void TraceGetSettings(const wxString& dialog = wxString()) const;
    // The opening of SetDialogParameters: keeps `index` as the channel being set up and
    // gives its entry, which ChannelEntry finds.
    CCompChannelSettings& SetUpChannel(CAcquisitionSettings& settings, int index);
    // The opening of GetSettings: the trace line of TraceGetSettings, then the entry of the
    // channel being set up.
    CCompChannelSettings& ReadBackChannel(CAcquisitionSettings& settings, const wxString& dialog = wxString()) const;
};
