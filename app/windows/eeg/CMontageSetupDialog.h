// The montage editor of the EEG window.
#pragma once

#include "CMontageData.h"
#include "CZvoDialog.h"

#include <wx/arrstr.h>

#include <vector>

class CPlxDocument;
class wxButton;
class wxChoice;
class wxComboBox;
class wxGrid;
class wxSpinCtrlDouble;
class wxStaticText;

// Shows the montages one at a time on a copy of the caller's list: the common reference
// channel that "Ref" stands for (one for all montages), each montage's vertical range, and
// for the user's own montages their electrode pairs and titles; any montage can be
// duplicated into a new user montage. Built-in montages keep their channels and titles; no
// montage can be deleted. The caller takes the list back only after OK.
class CMontageSetupDialog : public CZvoDialog
{
public:
    // Rows offered for entering a user montage's channels.
    static constexpr int USER_ROWS = 20;

    CMontageSetupDialog();
    CMontageSetupDialog(wxWindow* parent, CPlxDocument* document, wxWindowID id, const wxString& caption,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    bool Create(wxWindow* parent, CPlxDocument* document, wxWindowID id, const wxString& caption,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    void CreateControls() override;

    void SetupDialogParameters(std::vector<CMontageData>& montages, int& current, CPlxDocument* document);
    // After OK: the edited list, the montage shown, and the reference channel of all montages
    // into the document's data module.
    void GetDataFromDialog(std::vector<CMontageData>& montages, int& current);
    // The shown montage from the controls into the copy, and back.
    void SaveMontage();
    void LoadMontage();

    void OnCurMontageComboboxSelected(wxCommandEvent& event);
    void OnMontageRenameButtonClick(wxCommandEvent& event);
    void OnMontageNewButtonClick(wxCommandEvent& event);
    void OnMontageDeleteButtonClick(wxCommandEvent& event);

    wxComboBox* m_montage_combobox = nullptr;
    wxSpinCtrlDouble* m_yaxis_spinctrl = nullptr;
    wxStaticText* m_units_text = nullptr;
    wxGrid* m_electrode_sheet = nullptr;
    wxChoice* m_reference_choice = nullptr;
    wxButton* m_rename_button = nullptr;
    int m_reference_index = -1;
    int m_cz_index = -1;
    CPlxDocument* m_document = nullptr;
    wxArrayString m_electrode_choices;
    std::vector<CMontageData> m_montages;
    int m_current_montage = 0;

private:
    void FillReferenceChoice();
    void SetSheetRows(int rows);
    bool HasMontage() const { return !m_montages.empty(); }
    void Refit();

    wxDECLARE_DYNAMIC_CLASS(CMontageSetupDialog);
    wxDECLARE_EVENT_TABLE();
};
