// The set-up panel of the dose-response dialog and its event table.
#include "CDRcalculationsdialog.h"
#include "AnalysisSetupPages.h"

#include "CFormRow.h"
#include "CZvoBaseChart.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <initializer_list>

namespace {

// Builds the set-up panel: a notebook of pages, the Calculate row and the two check lists.
// CreateSetupPanelControls makes the notebook and passes it to one method per page; each stores
// its controls in members that the rest of the dialog reads and writes, so the panel has to be
// complete before a record is loaded or a curve is fitted. CurveFit, for one, uses
// m_curvefit_sheet and m_status_text without a null test. The event table at the end ties the
// control ids to their handlers.
constexpr int DR_SETUP_BORDER = 5;

// The grid starts with no rows and no columns. CreateGrid has to come before other use of the
// cells, and rows and columns must be appended before a value is set: CurveFit, for example, needs
// columns 0 and 1 and HILL_PARAMETER_COUNT rows.
wxGrid* DrSetupGrid(wxWindow* parent, int id)
{
    auto* grid = new wxGrid(parent, id, wxDefaultPosition, wxSize(250, -1), wxBORDER_SUNKEN | wxHSCROLL | wxVSCROLL);
    grid->CreateGrid(0, 0);
    return grid;
}

// The compound's name and units become part of the settings record's texts, where "^"
// separates fields.
wxTextValidator DrSetupTextValidator()
{
    wxTextValidator validator(wxFILTER_EXCLUDE_CHAR_LIST);
    validator.SetCharExcludes(wxT("^"));
    return validator;
}

} // namespace

void CDRcalculationsdialog::CreateSetupPanelControls()
{
    wxBoxSizer* columns = nullptr;
    wxBoxSizer* main_column = nullptr;
    wxNotebook* notebook = AddSetupNotebookRow(columns, ID_NOTEBOOK, main_column, DR_SETUP_BORDER, DR_SETUP_BORDER);
    // The order of these calls is the order of the tabs.
    CreateChannelsPage(notebook);
    CreateCompoundPage(notebook);
    CreateSettingsPage(notebook);
    CreateCurveFitPage(notebook);
    AddResultsPage(notebook, ID_RESULTS_PAGE);

    CFormRow button_row(m_setup_panel, main_column, wxEXPAND, 0, DR_SETUP_BORDER);
    button_row.Add(new wxButton(m_setup_panel, ID_CALCULATE, _("Calculate")));
    m_status_text = button_row.Add(new wxStaticText(m_setup_panel, ID_STATUS, _("Status:")), 1);

    const int centred = wxALIGN_CENTER_HORIZONTAL;
    const CheckListColumnLayout conc{0, centred | wxALL, DR_SETUP_BORDER, centred, 0};
    // Despite its name the list is headed Conc. and sends its selections to OnConcSelected. It
    // starts empty, as does the one below.
    m_cycle_list = AddCheckListColumn(m_setup_panel, columns, _("Conc."), ID_CONC_LIST, wxLB_SINGLE, wxArrayString(),
                                      nullptr, conc);
    const CheckListColumnLayout selections{0, centred | wxALL, DR_SETUP_BORDER, centred | wxALL, DR_SETUP_BORDER, 50};
    // Serves two choices at once: UpdateDRGraph passes both the ticks and the selected row, as the
    // highlighted one, to the trace builder. Its GetSelection call needs a single-selection list,
    // so wxLB_SINGLE must stay.
    m_selection_list = AddCheckListColumn(m_setup_panel, columns, _("Sel."), ID_SELECTION_LIST, wxLB_SINGLE,
                                          wxArrayString(), nullptr, selections);
}

void CDRcalculationsdialog::CreateChannelsPage(wxNotebook* notebook)
{
    auto* page =
        new wxPanel(notebook, ID_CHANNELS_PAGE, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    sizer->Add(AnalysisSetupPages::Label(page, _("Channels Used")), 0, wxALL, DR_SETUP_BORDER);
    // Several rows can be selected in an extended list, so its selection has to be read with
    // GetSelections; GetSelection is meant for single-selection lists.
    m_channel_list = new wxListBox(page, ID_CHANNEL_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_EXTENDED);
    sizer->Add(m_channel_list, 0, wxALL, DR_SETUP_BORDER);
    notebook->AddPage(page, _("Channels"), false);
}

void CDRcalculationsdialog::CreateCompoundPage(wxNotebook* notebook)
{
    wxBoxSizer* sizer = nullptr;
    wxScrolledWindow* page = AnalysisSetupPages::ScrolledPage(notebook, ID_COMPOUND_PAGE, sizer);
    CFormRow name_row(page, sizer, wxEXPAND | wxALL, DR_SETUP_BORDER, DR_SETUP_BORDER);
    name_row.AddLabel(_("Name:"));
    m_compound_name_text = name_row.Add(new wxTextCtrl(page, ID_COMPOUND_NAME, wxEmptyString, wxDefaultPosition,
                                                       wxDefaultSize, 0, DrSetupTextValidator()),
                                        1);
    name_row.AddLabel(_("units:"));
    m_compound_units_text = name_row.Add(
        new wxTextCtrl(page, ID_COMPOUND_UNITS, _("uM"), wxDefaultPosition, wxSize(50, -1), 0, DrSetupTextValidator()));

    // The choice is held as an index, 0 for concentrations in the marks and 1 for concentrations
    // in the channel titles, so the two texts must keep their order. Two rows as the major
    // dimension put one text on each line.
    m_study_type_radio = new wxRadioBox(
        page, ID_STUDY_TYPE, _("Study Type"), wxDefaultPosition, wxDefaultSize,
        AnalysisSetupPages::TranslatedItems({"Each Channel has multiple concentrations ( conc. info in Mark )",
                                             "Each Channel has only one concentration ( conc. info in Title )"}),
        2, wxRA_SPECIFY_ROWS);
    // Setting the selection from code sends no event, so SetConcTableDropDown does not run while
    // the page is being built.
    m_study_type_radio->SetSelection(0);
    sizer->Add(m_study_type_radio, 0, wxEXPAND | wxALL, DR_SETUP_BORDER);
    sizer->Add(AnalysisSetupPages::Label(page, _("Concentrations being studied")), 0, wxALL, DR_SETUP_BORDER);
    m_conc_sheet = DrSetupGrid(page, ID_CONC_SHEET);
    sizer->Add(m_conc_sheet, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, DR_SETUP_BORDER);
    // The virtual size is taken from the sizer once the controls are in it; called earlier, the
    // scroll range would miss those added afterwards.
    page->FitInside();
    notebook->AddPage(page, _("Compound"), false);
}

void CDRcalculationsdialog::CreateSettingsPage(wxNotebook* notebook)
{
    wxBoxSizer* sizer = nullptr;
    wxScrolledWindow* page = AnalysisSetupPages::ScrolledPage(notebook, ID_SETTINGS_PAGE, sizer);
    constexpr int centred = wxALIGN_CENTER_VERTICAL | wxALL;

    auto* selection_box = new wxStaticBoxSizer(new wxStaticBox(page, wxID_ANY, _("Selection")), wxVERTICAL);
    sizer->Add(selection_box, 0, wxEXPAND | wxALL, DR_SETUP_BORDER);
    CFormRow find_row(page, selection_box, wxEXPAND, 0, DR_SETUP_BORDER);
    find_row.AddLabel(_("Find"));
    // A read-only combo box can show just one of its own items, so the initial text is spelled
    // exactly like the first entry. The same spelling is the key under which the translation is
    // looked up.
    m_selection_start_combo =
        new wxComboBox(page, ID_SELECTION_START, _("Mark begining with"), wxDefaultPosition, wxDefaultSize,
                       AnalysisSetupPages::TranslatedItems({"Mark begining with", "Block Start"}), wxCB_READONLY);
    m_selection_start_combo->SetSelection(0);
    find_row.Add(m_selection_start_combo);
    m_mark_text_ctrl =
        find_row.Add(new wxTextCtrl(page, ID_MARK_TEXT, wxEmptyString, wxDefaultPosition, wxSize(125, -1)), 1);
    find_row.AddLabel(_("+"));
    // The row reads as a sum, start plus offset, and the range takes negative values, so -5 stands
    // for 5 seconds before the mark or block start.
    m_start_offset_spin =
        find_row.Add(AnalysisSetupPages::WholeStepSpin(page, ID_START_OFFSET, -10000, 10000, 0, wxSize(50, -1)));
    find_row.AddLabel(_("sec"));

    // Three cells make a row, so items must be added in threes. The hidden time-zero items still
    // use up the first row's cells, which keeps the duration label in the first column, and a row
    // with nothing shown takes no height.
    auto* time_grid = new wxFlexGridSizer(3, 0, 0);
    selection_box->Add(time_grid, 0, 0, 0);
    wxStaticText* zero_label = AnalysisSetupPages::Label(page, _("Set t=0 at:"));
    m_time_zero_spin = AnalysisSetupPages::WholeStepSpin(page, ID_TIME_ZERO, 0, 100000, 0, wxSize(75, -1));
    wxStaticText* zero_unit = AnalysisSetupPages::Label(page, _("sec, after the selection start"));
    time_grid->Add(zero_label, 0, wxALIGN_RIGHT | centred, DR_SETUP_BORDER);
    time_grid->Add(m_time_zero_spin, 0, wxALIGN_CENTER_HORIZONTAL | centred, DR_SETUP_BORDER);
    time_grid->Add(zero_unit, 0, wxALIGN_CENTER_HORIZONTAL | centred, DR_SETUP_BORDER);
    // Time zero is stored with the settings but not offered.
    zero_label->Hide();
    // Hidden but still created, so that code reading or setting the time zero has a control to
    // work with.
    m_time_zero_spin->Hide();
    zero_unit->Hide();
    time_grid->Add(AnalysisSetupPages::Label(page, _("Selection Duration:")), 0, wxALIGN_RIGHT | centred,
                   DR_SETUP_BORDER);
    m_duration_spin = AnalysisSetupPages::WholeStepSpin(page, ID_DURATION, 0, 100000, 0, wxSize(75, -1));
    time_grid->Add(m_duration_spin, 0, wxALIGN_CENTER_HORIZONTAL | centred, DR_SETUP_BORDER);
    time_grid->Add(AnalysisSetupPages::Label(page, _("sec")), 0, centred, DR_SETUP_BORDER);

    auto* measure_box = new wxStaticBoxSizer(new wxStaticBox(page, wxID_ANY, _("Measurement")), wxVERTICAL);
    sizer->Add(measure_box, 0, wxEXPAND | wxALL, DR_SETUP_BORDER);
    CFormRow baseline_row(page, measure_box, wxEXPAND, 0, DR_SETUP_BORDER);
    baseline_row.AddLabel(_("Baseline: "));
    // The index is the choice, and it does not carry over to the response list further down: 3 is
    // Max-Min here and Mean there, since the response has no Zero entry.
    m_baseline_choice = new wxChoice(page, ID_BASELINE, wxDefaultPosition, wxDefaultSize,
                                     AnalysisSetupPages::TranslatedItems({"Zero", "Max", "Min", "Max-Min", "Mean"}));
    m_baseline_choice->SetSelection(0);
    baseline_row.Add(m_baseline_choice);
    // These labels are kept in members, unlike those of the response row, so that they can be
    // reached together with the two spin controls after the page is built.
    m_baseline_from_label = baseline_row.AddLabel(_("data from"));
    m_baseline_from_spin =
        baseline_row.Add(AnalysisSetupPages::WholeStepSpin(page, ID_BASELINE_FROM, -100000, 100000, 0, wxSize(75, -1)));
    m_baseline_to_label = baseline_row.AddLabel(_("sec to"));
    m_baseline_to_spin =
        baseline_row.Add(AnalysisSetupPages::WholeStepSpin(page, ID_BASELINE_TO, -100000, 100000, 0, wxSize(75, -1)));
    m_baseline_sec_label = baseline_row.AddLabel(_("sec"));

    CFormRow response_row(page, measure_box, wxEXPAND, 0, DR_SETUP_BORDER);
    response_row.AddLabel(_("Response: "));
    m_response_choice =
        new wxChoice(page, ID_RESPONSE, wxDefaultPosition, wxDefaultSize,
                     AnalysisSetupPages::TranslatedItems({"Max", "Min", "Max-Min", "Mean", "N(Max-Min)"}));
    m_response_choice->SetSelection(0);
    response_row.Add(m_response_choice);
    response_row.AddLabel(_("data from"));
    m_response_from_spin =
        response_row.Add(AnalysisSetupPages::WholeStepSpin(page, ID_RESPONSE_FROM, -100000, 100000, 0, wxSize(75, -1)));
    response_row.AddLabel(_("sec to"));
    m_response_to_spin =
        response_row.Add(AnalysisSetupPages::WholeStepSpin(page, ID_RESPONSE_TO, -100000, 100000, 0, wxSize(75, -1)));
    response_row.AddLabel(_("sec"));
    page->FitInside();
    notebook->AddPage(page, _("Settings"), false);
}

void CDRcalculationsdialog::CreateCurveFitPage(wxNotebook* notebook)
{
    wxBoxSizer* sizer = nullptr;
    wxScrolledWindow* page = AnalysisSetupPages::ScrolledPage(notebook, ID_CURVEFIT_PAGE, sizer);
    // Column 0 of this grid holds the start values, typed or automatic, and column 1 the fitted
    // ones; CurveFit reads the first and writes both. The button below runs that fit on the
    // responses already in m_cycle_values, without calculating them again.
    m_curvefit_sheet = DrSetupGrid(page, ID_CURVEFIT_SHEET);
    sizer->Add(m_curvefit_sheet, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, DR_SETUP_BORDER);
    sizer->Add(new wxButton(page, ID_CURVEFIT_BUTTON, _("Calculate Parameters")), 0, wxALL, DR_SETUP_BORDER);
    page->FitInside();
    notebook->AddPage(page, _("CurveFit"), false);
}

// The handlers of the set-up controls and the graph views; the rest are the base's.
// clang-format off
wxBEGIN_EVENT_TABLE(CDRcalculationsdialog, CCalculationsDialogBase)
    EVT_BUTTON(ID_CURVEFIT_BUTTON, CDRcalculationsdialog::OnCurvefitButtonClick)
    EVT_BUTTON(ID_CALCULATE, CDRcalculationsdialog::OnCalculateButtonClick)
    EVT_GRID_CMD_CELL_CHANGED(ID_CONC_SHEET, CDRcalculationsdialog::OnConcTableEdited)
    EVT_GRID_CMD_CELL_LEFT_DCLICK(ID_CONC_SHEET, CDRcalculationsdialog::OnConcTableDoubleClick)
    EVT_RADIOBOX(ID_STUDY_TYPE, CDRcalculationsdialog::SetConcTableDropDown)
    EVT_COMBOBOX(ID_SELECTION_START, CDRcalculationsdialog::OnSelectionStartComboChanged)
    EVT_CHOICE(ID_BASELINE, CDRcalculationsdialog::OnBaselineComboChanged)
    EVT_COMMAND(ID_DATA_CHART, wxEVT_ZVO_CHART_CURSORS_MOVE, CDRcalculationsdialog::OnClassifierChanged)
    EVT_LISTBOX(ID_CONC_LIST, CDRcalculationsdialog::OnConcSelected)
    EVT_LISTBOX(ID_SELECTION_LIST, CCalculationsDialogBase::OnUpdateGraph)
    EVT_MENU(ID_VIEW_DR_GRAPH, CDRcalculationsdialog::OnViewDRGraph)
    EVT_MENU(ID_VIEW_SCHILD_GRAPH, CDRcalculationsdialog::OnViewSchildGraph)
wxEND_EVENT_TABLE()
    // clang-format on
