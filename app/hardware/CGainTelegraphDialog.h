// Set-up of a gain-telegraph channel: the amplifier, its signal and its telegraph channel.
#pragma once

#include "CChannelSetupDialog.h"
#include "DialogStyles.h"

#include <wx/translation.h>

class CAcquisitionSettings;
class wxComboBox;

// Edits the subtype (the maker), parameter 1 (the amplifier's place in the maker's list),
// ch1 (the signal) and ch2 (the telegraph voltage) of one computed channel; nothing else
// of the definition changes, and nothing is written before GetSettings. The channel lists
// offer the raw channels and the computed channels before this one, so that a channel never
// depends on itself or on a later one.
class CGainTelegraphDialog : public CChannelSetupDialog
{
    wxDECLARE_DYNAMIC_CLASS(CGainTelegraphDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CGAINTELEGRAPHDIALOG = 10000,
        ID_GT_MANUFACTURER_COMBOBOX = 10001,
        ID_GT_AMPLIFIER_COMBOBOX = 10002,
        ID_GT_SIGNAL_COMBOBOX = 10003,
        ID_GT_TELEGRAPH_COMBOBOX = 10004,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;

    CGainTelegraphDialog();
    CGainTelegraphDialog(wxWindow* parent, wxWindowID id = ID_CGAINTELEGRAPHDIALOG,
                         const wxString& caption = _("Gain Telegraph Dialog"), const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxSize(400, 300), long style = SYMBOL_STYLE);

    void CreateControls() override;

    // Fills the lists from computed channel index of the settings, which must exist.
    void SetDialogParameters(CAcquisitionSettings* settings, int index);
    // Writes the choices into computed channel m_cur_ch_index of the settings. A list with
    // no selection keeps the stored value.
    void GetSettings(CAcquisitionSettings* settings);
    // The selected maker's amplifiers, the remembered one selected (the first when the
    // remembered place is not in the new list, which then becomes the remembered place).
    void LoadAmplifierComboBox();

    void OnManufacturerComboboxSelected(wxCommandEvent& event);

    wxComboBox* m_manufacturer_combo = nullptr;
    wxComboBox* m_amplifier_combo = nullptr;
    wxComboBox* m_signal_combo = nullptr;
    wxComboBox* m_telegraph_combo = nullptr;
    // Picking an amplifier does not change it: a change of maker selects the amplifier at
    // the same place of the new list.
    int m_amplifier_index = 0;

private:
    // The mapped index attached to the list's selected entry, or `kept` without one.
    static int SelectedChannel(const wxComboBox* list, int kept);
};
