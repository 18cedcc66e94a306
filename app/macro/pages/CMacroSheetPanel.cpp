#include "CMacroSheetPanel.h"

#include "CFixedChoice.h"
#include "CMacroFileNames.h"
#include "CMacroObject.h"
#include "MacroControlRow.h"
#include "MacroNotice.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMacroSheetPanel, CMacroStepPage);

CMacroSheetPanel::CMacroSheetPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroSheetPanel::CreateControls()
{
    wxBoxSizer* column = LayOutInColumn();
    m_operation_choice =
        CFixedChoice::Make(this, ID_OPERATION,
                           {_("Choose Sheet"), _("Row Number"), _("Next Row"), _("Next Random Row can Repeat"),
                            _("Next Random Row no Repeat"), _("Place Mark from Column")},
                           CHOOSE_SHEET);
    m_sheet_choice = new wxChoice(this, ID_SHEET);
    FillSheets();
    m_sheet_choice->SetSelection(0);
    m_number = new wxSpinCtrl(this, ID_NUMBER, wxT("1"), wxDefaultPosition, wxSize(50, -1), wxSP_ARROW_KEYS, 1, 100, 1);
    macro_layout::AddRow(column, wxEXPAND, 0, {m_operation_choice, m_sheet_choice, m_number});
}

void CMacroSheetPanel::FillSheets()
{
    ListFiles(m_sheet_choice, Files().m_sheet_name_vector, _("Sheet1"));
}

void CMacroSheetPanel::OperationChanged()
{
    const int operation = m_operation_choice->GetSelection();
    m_number->Show(operation == ROW_NUMBER || operation == MARK_FROM_COLUMN);
    m_sheet_choice->Show(operation == CHOOSE_SHEET);
    LayOutShownControls();
}

void CMacroSheetPanel::OnSpreadsheetChoiceSelected(wxCommandEvent&) {}

void CMacroSheetPanel::OnSpreadsheetOpChoiceSelected(wxCommandEvent&)
{
    OperationChanged();
}

void CMacroSheetPanel::LoadMacroObject(CMacroObject* step)
{
    const std::vector<int32_t>& ints = step->m_int_params;
    int operation = CHOOSE_SHEET;
    if (ints.size() >= 2) {
        operation = ints[0];
        SetSpinValue(m_number, ints[1]);
    }
    SelectEntry(m_operation_choice, operation);
    FillSheets();
    if (step->m_string_params.empty())
        m_sheet_choice->SetSelection(0);
    else
        SelectNameOrKeep(m_sheet_choice, step->m_string_params[0]);
    OperationChanged();
}

void CMacroSheetPanel::SaveMacroObject(CMacroObject* step)
{
    step->m_int_params = {m_operation_choice->GetSelection(), m_number->GetValue()};
    step->m_string_params = {m_sheet_choice->GetStringSelection()};
    if (Files().m_sheet_name_vector.empty())
        macro_notice::Tell(_("Warning!!!. No Sheet files imported."));
}

// clang-format off
wxBEGIN_EVENT_TABLE(CMacroSheetPanel, CMacroStepPage)
    EVT_CHOICE(CMacroSheetPanel::ID_SHEET, CMacroSheetPanel::OnSpreadsheetChoiceSelected)
    EVT_CHOICE(CMacroSheetPanel::ID_OPERATION, CMacroSheetPanel::OnSpreadsheetOpChoiceSelected)
wxEND_EVENT_TABLE()
    // clang-format on
