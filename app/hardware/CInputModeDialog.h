// What the input managers share: the mode list with Rename, New, Delete and Save over a
// working copy of a channel's input modes.
#pragma once

#include "CInputModeList.h"
#include "CZvoDialog.h"

#include <vector>

class CChannelUnitsSettings;
class wxComboBox;
class wxSizer;

// The "Current Mode :" list and its four buttons. A derived manager adds its value controls
// and says how a mode is shown in them and stored from them; the list operations, their
// prompts and the index rules are the same for all. A cancelled prompt changes nothing.
class CInputModeDialog : public CZvoDialog
{
    wxDECLARE_ABSTRACT_CLASS(CInputModeDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_INPUT_COMBOBOX = 10000,
        ID_INPUT_RANGE_COMBOBOX = 10001,
        ID_INPUT_HP_COMBOBOX = 10002,
        ID_INPUT_LP_COMBOBOX = 10003,
        ID_INPUT_RENAME_BUTTON = 10004,
        ID_INPUT_NEW_BUTTON = 10005,
        ID_INPUT_DELETE_BUTTON = 10401,
        ID_INPUT_SAVE_BUTTON = 10402,
    };

    // Shows mode index in the value controls (when it is in the list), then takes the mode
    // list's selection as the current index.
    void LoadInputMode(int index);
    // Stores the value controls into mode index, when it is in the list.
    void SaveInputMode(int index);
    // Lists the names, selects the current index and shows it.
    void ReloadModeVector();
    // A copy of the list to edit for an input of `mode_type`, showing mode `current` (-1:
    // none); what the mode type chooses is the manager's (UseModeType).
    void UpdateDialogWithData(const std::vector<CChannelMode>& modes, int current, int mode_type);
    // The edited list, the shown mode saved first.
    const std::vector<CChannelMode>& GetDataFromDialog();
    // Saves the shown mode and gives equal copies of the list to the reference channel (the
    // list's owner) and to the edited channel, not to their hardware inputs; the shown mode
    // becomes the edited channel's current one.
    void UpdateChannelSettings(CChannelUnitsSettings* channel, CChannelUnitsSettings* reference);

    void OnInputComboboxSelected(wxCommandEvent& event);
    void OnInputRenameButtonClick(wxCommandEvent& event);
    void OnInputNewButtonClick(wxCommandEvent& event);
    void OnInputDeleteButtonClick(wxCommandEvent& event);
    void OnInputSaveButtonClick(wxCommandEvent& event);

    CInputModeList m_list;
    wxComboBox* m_mode_combo = nullptr;

protected:
    explicit CInputModeDialog(bool trim_names) : m_list(trim_names) {}

    // The mode row and the button row. Rename and New are as wide as their labels when
    // `exact_buttons`.
    void AddModeRows(wxSizer* top, long list_style, const wxSize& list_size, bool exact_buttons);
    // A copy of `modes` showing `current`.
    void ShowModes(const std::vector<CChannelMode>& modes, int current);
    // The selected entry of the mode list becomes the current index.
    void TakeListSelection();
    // The selected mode becomes current and keeps what the value controls show.
    void SaveShownMode();
    // The edited list, the shown mode saved first.
    const std::vector<CChannelMode>& SavedModes();

    virtual void LoadValues(int index) = 0;
    virtual void SaveValues(int index) = 0;
    // What the input's mode type chooses before its list is shown; nothing unless the
    // manager says.
    virtual void UseModeType(int) {}

private:
    // A name from the prompt, or false when the user cancelled it.
    bool AskName(const wxString& prompt, const wxString& caption, const wxString& initial, wxString& name);
};
