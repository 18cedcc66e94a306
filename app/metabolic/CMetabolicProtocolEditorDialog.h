// The editor of the document's exercise protocols.
#pragma once

#include "CMetabolicProtocol.h"
#include "CZvoDialog.h"
#include "DialogStyles.h"

#include <vector>

class CPlxDocument;
class CSheetGrid;
class wxButton;
class wxChoice;
class wxComboBox;
class wxSpinCtrl;
class wxSpinCtrlDouble;
class wxStaticText;
class wxTextCtrl;

// Shows one protocol of a working copy of the document's list at a time: its equipment,
// speed units, initial message, baseline, recovery value and stages. Duplicate, Delete and
// Rename work on the list; built-in protocols are shown, never changed (Duplicate makes an
// editable copy). The document's list is replaced only by GetDialogParameters after OK.
// Names with a "^" or a line break are refused: the protocol entry could not hold them.
class CMetabolicProtocolEditorDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CMetabolicProtocolEditorDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_DIALOG = 10000,
        ID_PROTOCOL_COMBO = 10001,
        ID_DUPLICATE_BUTTON = 10002,
        ID_DELETE_BUTTON = 10003,
        ID_RENAME_BUTTON = 10004,
        ID_BASELINE_SPIN = 10005,
        ID_STAGE_SHEET = 10006,
        ID_EQUIPMENT_CHOICE = 10007,
        ID_RECOVERY_SPIN = 10008,
        ID_RECOVERY_LABEL = 10009,
        ID_SPEED_UNITS_CHOICE = 10010,
        ID_SPEED_UNITS_LABEL = 10011,
        ID_MESSAGE_TEXT = 10012,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_TAB_DIALOG_STYLE;

    CMetabolicProtocolEditorDialog() { Init(); }
    CMetabolicProtocolEditorDialog(wxWindow* parent, wxWindowID id = ID_DIALOG,
                                   const wxString& caption = _("Metabolic Protocol EditorDialog"),
                                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                                   long style = SYMBOL_STYLE);
    bool Create(wxWindow* parent, wxWindowID id = ID_DIALOG,
                const wxString& caption = _("Metabolic Protocol EditorDialog"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = SYMBOL_STYLE);
    void Init();

    // The working list becomes a copy of the document's; protocol_index (-1 or outside the
    // list: the first) is shown.
    void SetDialogParameters(CPlxDocument* doc, int& protocol_index);
    // After OK: the shown protocol's edits are kept, the document's list becomes the working
    // list and protocol_index the protocol shown.
    void GetDialogParameters(CPlxDocument* doc, int& protocol_index);

    // The controls into the shown protocol (never a built-in one).
    void SaveProtocol();
    // The shown protocol into the controls.
    void LoadProtocol();
    // Column labels, recovery label and speed units for an equipment; the cells stay.
    void OnEquipmentChanged(MET_PROTOCOL_EQUIPMENT equipment);

    void OnProtocolComboboxSelected(wxCommandEvent& event);
    void OnButtonNewClick(wxCommandEvent& event);
    void OnButtonDeleteClick(wxCommandEvent& event);
    void OnButtonRenameClick(wxCommandEvent& event);
    void OnEquipmentChoiceSelected(wxCommandEvent& event);

    wxComboBox* m_protocol_combo = nullptr;
    wxSpinCtrl* m_baseline_spin = nullptr;
    CSheetGrid* m_stage_sheet = nullptr;
    wxButton* m_delete_button = nullptr;
    wxButton* m_rename_button = nullptr;
    wxChoice* m_equipment_choice = nullptr;
    wxTextCtrl* m_message_textctrl = nullptr;
    wxSpinCtrlDouble* m_recovery_spin = nullptr;
    wxChoice* m_speed_units_choice = nullptr;
    wxStaticText* m_speed_units_label = nullptr;
    wxStaticText* m_recovery_label = nullptr;
    std::vector<CMetabolicProtocol> m_working_protocols;
    int32_t m_current_protocol = 0;

protected:
    void CreateControls() override;

private:
    bool IsBuiltIn() const;
    // Asks for a name starting from `name`; false when cancelled or refused.
    bool AskName(const wxString& caption, wxString& name);
    void FillEquipmentChoice(const CMetabolicProtocol& protocol);
    void WriteStages(const CMetabolicProtocol& protocol);
    void ReadStages(CMetabolicProtocol& protocol);
    void KeepIndexInList();

    // The recovery value as the spin control showed it when the protocol was loaded: a
    // value that was not edited stays as stored.
    double m_recovery_shown = 0;
};
