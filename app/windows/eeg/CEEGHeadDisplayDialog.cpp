/*
 * Builds a form with a display type and a grid of start and stop boxes, and carries a
 * CERPTopographicMapping into it and back out. CreateControls makes the controls, so it must have
 * run before SetupDialogParameters, which fills them. In between, m_mapping is the working copy:
 * it is loaded from the data module, consulted when the headers are chosen, and updated from the
 * boxes in GetDataFromDialog. A change of the type goes through DisplayChoiceSelected, which hides
 * or shows the grid.
 */
#include "CEEGHeadDisplayDialog.h"

#include "CFixedChoice.h"
#include "CFormRow.h"
#include "CPlxDocument.h"
#include "CStepSpin.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

constexpr int ID_DISPLAY_CHOICE = 10001;
// Two ids per row, start then stop: row 1 has 10002 and 10003, row 2 has 10004 and 10005.
constexpr int ID_FIRST_BOX = 10002;
constexpr int BOX_WIDTH = 75;
// Row 1's start alone stops at 10000.
constexpr double FIRST_START_LIMIT = 10000;
constexpr double LIMIT = 100000;
// "Custom Power" shows the hertz headers only when every start the dialog was given is at
// least this; otherwise the headers keep the texts they had.
constexpr float HERTZ_HEADER_START = 100;

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CEEGHeadDisplayDialog, CZvoDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CEEGHeadDisplayDialog, CZvoDialog)
    EVT_CHOICE(ID_DISPLAY_CHOICE, CEEGHeadDisplayDialog::OnDisplayChoiceSelected)
wxEND_EVENT_TABLE()
    // clang-format on

    CEEGHeadDisplayDialog::CEEGHeadDisplayDialog() = default;

CEEGHeadDisplayDialog::CEEGHeadDisplayDialog(wxWindow* parent, CPlxDocument* document, wxWindowID id,
                                             const wxString& caption, const wxPoint& pos, const wxSize& size,
                                             long style)
{
    Create(parent, document, id, caption, pos, size, style);
}

bool CEEGHeadDisplayDialog::Create(wxWindow* parent, CPlxDocument* document, wxWindowID id, const wxString& caption,
                                   const wxPoint& pos, const wxSize& size, long style)
{
    m_document = document;
    return CreateDialog(parent, id, caption, pos, size, style);
}

void CEEGHeadDisplayDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    CFormRow row(this, column, wxALL);
    row.AddLabel(_("Display"));
    // A position in this list is used directly as m_display_type, so the order of the texts has to
    // match the numbers of the CERPTopographicMapping types.
    m_display_choice = CFixedChoice::Make(this, ID_DISPLAY_CHOICE,
                                          {_("Power"), _("Mean Amplitude"), _("Max-Min Amplitude"), _("Custom Power")},
                                          CERPTopographicMapping::POWER);
    row.Add(m_display_choice);

    m_grid_sizer = new wxFlexGridSizer(3, 0, 0);
    column->Add(m_grid_sizer, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    const int cell = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL;
    m_grid_sizer->Add(new wxStaticText(this, wxID_STATIC, _("Graph")), 0, cell, 5);
    m_start_label = new wxStaticText(this, wxID_STATIC, _("Start (msec)"));
    m_grid_sizer->Add(m_start_label, 0, cell, 5);
    m_stop_label = new wxStaticText(this, wxID_STATIC, _("Stop (msec)"));
    m_grid_sizer->Add(m_stop_label, 0, cell, 5);
    // Only starting values; SetupDialogParameters puts the real ones in.
    const CERPTopographicMapping defaults;
    for (int k = 0; k < CERPTopographicMapping::NUM_WINDOWS; ++k) {
        m_grid_sizer->Add(new wxStaticText(this, wxID_STATIC, wxString::Format(wxT("%d"), k + 1)), 0, cell, 5);
        // The addresses of the two member pointers let one inner loop create both boxes and store
        // each in its own array.
        wxSpinCtrlDouble** boxes[2] = {&m_start_spinctrls[k], &m_stop_spinctrls[k]};
        const float values[2] = {defaults.m_start[k], defaults.m_stop[k]};
        for (int side = 0; side < 2; ++side) {
            const double max = k == 0 && side == 0 ? FIRST_START_LIMIT : LIMIT;
            auto* box = new wxSpinCtrlDouble(
                this, ID_FIRST_BOX + 2 * k + side, wxString::Format(wxT("%d"), static_cast<int>(values[side])),
                wxDefaultPosition, wxSize(BOX_WIDTH, -1), wxSP_ARROW_KEYS, 0, max, values[side], 1);
            *boxes[side] = box;
            m_grid_sizer->Add(box, 0, cell, 5);
        }
    }
    AddOkCancelRow(column, wxEXPAND);
}

void CEEGHeadDisplayDialog::SetupDialogParameters(CPlxDocument* document)
{
    // A null argument keeps the document given to Create; with no document at all, m_mapping stays
    // as it is and still fills the controls.
    if (document)
        m_document = document;
    if (m_document)
        m_mapping = m_document->DataModule().GetERPTopographicMapping();
    const int type = m_mapping.m_display_type;
    // A type outside the list, such as -1 or 4, leaves the present selection standing.
    if (type >= 0 && type < static_cast<int>(m_display_choice->GetCount()))
        m_display_choice->SetSelection(type);
    for (int k = 0; k < CERPTopographicMapping::NUM_WINDOWS; ++k) {
        m_start_spinctrls[k]->SetValue(m_mapping.m_start[k]);
        m_stop_spinctrls[k]->SetValue(m_mapping.m_stop[k]);
    }
    // Setting a selection in code sends no choice event, so the grid and headers are brought into
    // line by hand.
    DisplayChoiceSelected();
}

void CEEGHeadDisplayDialog::DisplayChoiceSelected()
{
    const int type = m_display_choice->GetSelection();
    m_grid_sizer->ShowItems(type != CERPTopographicMapping::POWER);
    if (type == CERPTopographicMapping::MEAN_AMPLITUDE || type == CERPTopographicMapping::MAX_MIN_AMPLITUDE) {
        m_start_label->SetLabel(_("Start(ms)"));
        m_stop_label->SetLabel(_("Stop(ms)"));
    } else if (type == CERPTopographicMapping::CUSTOM_POWER &&
               std::all_of(std::begin(m_mapping.m_start), std::end(m_mapping.m_start),
                           [](float start) { return start >= HERTZ_HEADER_START; })) {
        m_start_label->SetLabel(_("Start(Hz)"));
        m_stop_label->SetLabel(_("Stop(Hz)"));
    }
    // Hiding items or changing label texts does not rearrange the form by itself; the sizer has to
    // be run again.
    Layout();
}

void CEEGHeadDisplayDialog::OnDisplayChoiceSelected(wxCommandEvent&)
{
    DisplayChoiceSelected();
}

void CEEGHeadDisplayDialog::GetDataFromDialog(CERPTopographicMapping& mapping)
{
    m_mapping.m_display_type = m_display_choice->GetSelection();
    for (int k = 0; k < CERPTopographicMapping::NUM_WINDOWS; ++k) {
        // Read for every type, even with the grid hidden, so values entered for another type
        // survive a switch to Power.
        m_mapping.m_start[k] = static_cast<float>(CStepSpin::Value(m_start_spinctrls[k]));
        m_mapping.m_stop[k] = static_cast<float>(CStepSpin::Value(m_stop_spinctrls[k]));
    }
    mapping = m_mapping;
}
