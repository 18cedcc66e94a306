// The set-up columns of the sweep-averaging dialogs.
#include "SweepSetupColumns.h"

#include "CCalculationsDialogBase.h"
#include "ZvoSaturatingCast.h"

#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

namespace SweepSetupColumns {

// Builds the set-up side of a dialog through the shared helpers of CCalculationsDialogBase, and
// puts stored numbers back into spin controls. AddPagesColumn has to run first, because it yields
// both the notebook that AddResultsPage fills and the sizer that AddActionRow extends.
wxNotebook* AddPagesColumn(wxWindow* panel, wxBoxSizer* columns, int pages_id, wxBoxSizer*& column)
{
    return CCalculationsDialogBase::AddNotebookColumn(panel, columns, pages_id, column, BORDER, BORDER);
}

wxTextCtrl* AddResultsPage(wxNotebook* pages, int id)
{
    // The text is created as a child of the notebook because AddPage needs its page to have that
    // parent.
    auto* text = new wxTextCtrl(pages, id, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    pages->AddPage(text, _("Results"));
    return text;
}

wxButton* AddActionRow(wxWindow* panel, wxBoxSizer* column, int action_id, const wxString& action, int status_id,
                       wxStaticText*& status)
{
    return CCalculationsDialogBase::AddActionRow(panel, column, action_id, action, status_id, status, BORDER);
}

wxCheckListBox* AddListColumn(wxWindow* panel, wxBoxSizer* columns, const wxString& label, int list_id,
                              wxStaticText** label_text)
{
    return CCalculationsDialogBase::AddCheckListColumn(panel, columns, label, list_id, wxLB_SINGLE | wxLB_ALWAYS_SB,
                                                       wxArrayString(), label_text);
}

void SetStored(wxSpinCtrl* spin, const std::vector<double>& values, size_t i)
{
    if (i >= values.size())
        return;
    // The conversion to int comes before the clamp: 12.9 becomes 12, and in a spin of 0 to 10 ends
    // as 10.
    spin->SetValue(std::clamp(SaturatingCast<int>(values[i]), spin->GetMin(), spin->GetMax()));
}

void SetStored(wxSpinCtrlDouble* spin, const std::vector<double>& values, size_t i)
{
    // A NaN would pass through std::clamp unchanged, since its comparisons are all false, so it is
    // stopped here.
    if (i < values.size() && std::isfinite(values[i]))
        spin->SetValue(std::clamp(values[i], spin->GetMin(), spin->GetMax()));
}

} // namespace SweepSetupColumns
