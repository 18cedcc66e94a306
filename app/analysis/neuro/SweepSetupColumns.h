// The columns the sweep-averaging dialogs (the electroretinogram and the evoked-response
// windows) lay their set-up side out in, and how they take a stored setting back.
#pragma once

#include <cstddef>
#include <vector>

class wxBoxSizer;
class wxButton;
class wxCheckListBox;
class wxNotebook;
class wxSpinCtrl;
class wxSpinCtrlDouble;
class wxStaticText;
class wxString;
class wxTextCtrl;
class wxWindow;

namespace SweepSetupColumns {

// The space around every control of the set-up side.
constexpr int BORDER = 3;

// A stretching column of `columns` holding the set-up notebook, which `column` receives for
// the action row. The notebook.
wxNotebook* AddPagesColumn(wxWindow* panel, wxBoxSizer* columns, int pages_id, wxBoxSizer*& column);
// The notebook's "Results" page: a multi-line text.
wxTextCtrl* AddResultsPage(wxNotebook* pages, int id);
// Under the notebook: the action button and the "Status:" label beside it, which `status`
// receives. The button.
wxButton* AddActionRow(wxWindow* panel, wxBoxSizer* column, int action_id, const wxString& action, int status_id,
                       wxStaticText*& status);
// A column of `columns` with a label above a check list; `label_text` receives the label
// when asked for. The list.
wxCheckListBox* AddListColumn(wxWindow* panel, wxBoxSizer* columns, const wxString& label, int list_id,
                              wxStaticText** label_text = nullptr);

// Stored setting i into its spin, held in the spin's range (truncated for a whole-number
// spin); a spin whose index the record lacks, or whose stored value is not finite in a
// decimal spin, keeps its value.
void SetStored(wxSpinCtrl* spin, const std::vector<double>& values, size_t i);
void SetStored(wxSpinCtrlDouble* spin, const std::vector<double>& values, size_t i);

} // namespace SweepSetupColumns
