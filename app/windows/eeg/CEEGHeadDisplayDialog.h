// The dialog of the EEG window's head-map settings.
#pragma once

#include "CERPTopographicMapping.h"
#include "CZvoDialog.h"

class CPlxDocument;
class wxChoice;
class wxFlexGridSizer;
class wxSpinCtrlDouble;
class wxStaticText;

// Edits a copy of the document's head-map settings: what the band-power table and the head
// map show (the fixed band powers, the mean or the maximum minus minimum amplitude in four
// windows after cursor 1, or the power in four bands of the user's choice) and the start
// and stop of each window or band. The grid of the four rows is hidden for the fixed bands,
// which use none; its values are kept for the other types all the same. The dialog never
// writes to the document: the EEG window takes the result after OK.
class CEEGHeadDisplayDialog : public CZvoDialog
{
public:
    CEEGHeadDisplayDialog();
    CEEGHeadDisplayDialog(wxWindow* parent, CPlxDocument* document, wxWindowID id, const wxString& caption,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                          long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    bool Create(wxWindow* parent, CPlxDocument* document, wxWindowID id, const wxString& caption,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    void CreateControls() override;

    // The data module's settings into the dialog.
    void SetupDialogParameters(CPlxDocument* document);
    // After OK: the edited settings, all nine fields.
    void GetDataFromDialog(CERPTopographicMapping& mapping);
    // Shows the grid for the types that use it, with the headers of the type.
    void DisplayChoiceSelected();
    void OnDisplayChoiceSelected(wxCommandEvent& event);

    wxFlexGridSizer* m_grid_sizer = nullptr;
    wxChoice* m_display_choice = nullptr;
    wxSpinCtrlDouble* m_start_spinctrls[CERPTopographicMapping::NUM_WINDOWS] = {};
    wxSpinCtrlDouble* m_stop_spinctrls[CERPTopographicMapping::NUM_WINDOWS] = {};
    wxStaticText* m_start_label = nullptr;
    wxStaticText* m_stop_label = nullptr;
    CERPTopographicMapping m_mapping;

private:
    CPlxDocument* m_document = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CEEGHeadDisplayDialog);
    wxDECLARE_EVENT_TABLE();
};
