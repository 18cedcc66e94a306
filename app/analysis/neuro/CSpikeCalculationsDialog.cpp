// Construction, the event table, the set-up panel, the binding, the settings record and the
// channel of the spike analysis dialog.
#include "CSpikeCalculationsDialog.h"

#include "AnalysisSetupPages.h"
#include "CDisplayChannel.h"
#include "CFormRow.h"
#include "CPlxDocument.h"
#include "CTraceLog.h"
#include "CCycleChannelSeries.h"
#include "CVirtualCheckList.h"
#include "CZvoBaseChart.h"
#include "CZvoOnlineCalcData.h"
#include "SpikeSettings.h"
#include "SpikeTypeList.h"
#include "ZvoSaturatingCast.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <limits>
#include <map>

// Builds the set-up panel of a wxWidgets analysis dialog, moves its values to and from a stored
// record of numbers and strings, and loads the chosen channel's display points for the raw-data
// chart. Binding a document runs in a fixed order: marks are read, the mark choices are filled,
// then the record is loaded, which ends in the channel change. Loading and saving are mirror
// images, so the order of numbers, type strings and mark texts in one must match the other. The
// controls have to exist before a document is bound, because the binding code uses them without
// checking for null.
wxIMPLEMENT_DYNAMIC_CLASS(CSpikeCalculationsDialog, CCalculationsDialogBase);

// clang-format off
wxBEGIN_EVENT_TABLE(CSpikeCalculationsDialog, CCycleAnalysisDialog)
    EVT_BUTTON(CSpikeCalculationsDialog::ID_CALCULATE_PARAMETERS, CSpikeCalculationsDialog::OnCalcParamClicked)
    EVT_BUTTON(CSpikeCalculationsDialog::ID_TYPE_COLOUR, CSpikeCalculationsDialog::OnSpikeColorButtonClick)
    EVT_COMBOBOX(CSpikeCalculationsDialog::ID_SPIKE_TYPE, CSpikeCalculationsDialog::OnSpikeTypeComboboxSelected)
    EVT_BUTTON(CSpikeCalculationsDialog::ID_NEW_TYPE, CSpikeCalculationsDialog::OnSpikeTypeAddButtonClick)
    EVT_BUTTON(CSpikeCalculationsDialog::ID_DELETE_TYPE, CSpikeCalculationsDialog::OnSpikeTypeDeleteButtonClick)
    EVT_BUTTON(CSpikeCalculationsDialog::ID_SAVE_TYPE, CSpikeCalculationsDialog::OnSpikeTypeSaveButtonClick)
    EVT_COMBOBOX(CSpikeCalculationsDialog::ID_DATA_RANGE, CSpikeCalculationsDialog::OnClassifierChanged)
    EVT_COMBOBOX(CSpikeCalculationsDialog::ID_SPIKE_CHANNEL, CSpikeCalculationsDialog::OnSPIKEChComboboxSelected)
    EVT_BUTTON(CSpikeCalculationsDialog::ID_PLOT, CSpikeCalculationsDialog::OnSortingPlotButtonClick)
    EVT_BUTTON(CSpikeCalculationsDialog::ID_RESET_TYPE, CSpikeCalculationsDialog::OnResetSpikeTypeParameters)
    EVT_BUTTON(CSpikeCalculationsDialog::ID_FIND_SPIKES, CSpikeCalculationsDialog::OnCalculateButtonClick)
    EVT_SPINCTRL(CSpikeCalculationsDialog::ID_SENSITIVITY, CSpikeCalculationsDialog::OnClassifierDataChanged)
    EVT_SPINCTRLDOUBLE(CSpikeCalculationsDialog::ID_BIN_SIZE, CSpikeCalculationsDialog::OnClassifierDataChanged)
    EVT_SPINCTRLDOUBLE(CSpikeCalculationsDialog::ID_MAX_DURATION, CSpikeCalculationsDialog::OnClassifierDataChanged)
    EVT_COMMAND(CCalculationsDialogBase::ID_DATA_CHART, wxEVT_ZVO_CHART_CURSORS_MOVE,
                CSpikeCalculationsDialog::OnClassifierChanged)
    EVT_LISTBOX(CSpikeCalculationsDialog::ID_CYCLES_IN_GROUP, CCalculationsDialogBase::OnUpdateGraph)
    EVT_CHECKLISTBOX(CSpikeCalculationsDialog::ID_CYCLES_IN_GROUP, CSpikeCalculationsDialog::OnSPIKECyclesChanged)
    EVT_MENU(CSpikeCalculationsDialog::ID_VIEW_SPIKE_GRAPH, CSpikeCalculationsDialog::OnViewSPIKEGraph)
    EVT_MENU(CSpikeCalculationsDialog::ID_VIEW_SORTING_GRAPH, CSpikeCalculationsDialog::OnViewSortingGraph)
    EVT_MENU(CSpikeCalculationsDialog::ID_VIEW_HISTOGRAM, CSpikeCalculationsDialog::OnViewHistogramGraph)
    EVT_MENU(CSpikeCalculationsDialog::ID_VIEW_AVERAGE_SPIKE_GRAPH, CSpikeCalculationsDialog::OnViewAverageSPIKEGraph)
    EVT_MENU(CSpikeCalculationsDialog::ID_VIEW_PERIOD_GRAPH, CSpikeCalculationsDialog::OnViewIBPGraph)
    EVT_MENU(CSpikeCalculationsDialog::ID_EXPORT_HISTOGRAM, CSpikeCalculationsDialog::OnExportHistogramData)
    EVT_MENU(CSpikeCalculationsDialog::ID_EXPORT_PERIODS, CSpikeCalculationsDialog::OnExportIBPData)
wxEND_EVENT_TABLE()
    // clang-format on

    CSpikeCalculationsDialog::CSpikeCalculationsDialog()
    : CCycleAnalysisDialog(ANALYSIS_TYPE)
{
    // Sets plain members and the parameter catalog; no window exists yet. This constructor is the
    // one wxWidgets run-time creation uses, so it has to work without a parent or a document.
    Init();
}

// Delegates to the default constructor so that Init has run, and stores the document before
// Create, so that code reached from Create already finds it in m_document.
CSpikeCalculationsDialog::CSpikeCalculationsDialog(wxWindow* parent, CPlxDocument* doc, int id, const wxString& caption,
                                                   const wxPoint& pos, const wxSize& size, long style)
    : CSpikeCalculationsDialog()
{
    m_document = doc;
    Create(parent, id, caption, pos, size, style);
}

CSpikeCalculationsDialog::~CSpikeCalculationsDialog() = default;

// Runs before the window is created, so it must not touch the controls, which are still null here.
void CSpikeCalculationsDialog::Init()
{
    // The long label table is passed for both label arguments, so the two label sets of this
    // catalog are the same.
    UseCatalog(CZvoOnlineCalcData::NUM_NEURO_PARAMETERS, CZvoOnlineCalcData::Online_NEURO_Long_Labels,
               CZvoOnlineCalcData::Online_NEURO_Long_Labels, CZvoOnlineCalcData::NEURO_Decimal_Resolution,
               CZvoOnlineCalcData::SPIKE_Algorithms, CZvoOnlineCalcData::Online_NEURO_Units);
    // A placeholder name: OnChChanged replaces it with the file name, an underscore and the
    // channel title once a channel is found.
    m_data_name = _("Spike Data");
    m_title_prefix = _("Spike Calculations : ");
    m_show_table_options = false;
    m_graph_view = VIEW_SPIKES;
}

// ---- The panel.

namespace {

constexpr int SPIKE_BORDER = 3;
// wxALL is part of the constant, so the border width passed beside it applies on all four sides.
constexpr int CENTRED = wxALIGN_CENTER_VERTICAL | wxALL;

// Makes a drop-down without free text, so its value is one of the items or no selection. Setting
// the selection from code raises no event, which is why loading code has to call the change
// handling itself.
wxComboBox* SpikeCombo(wxWindow* parent, int id, const wxArrayString& items = wxArrayString())
{
    return new wxComboBox(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, items,
                          wxCB_DROPDOWN | wxCB_READONLY);
}

} // namespace

// The notebook, the "Group" list and the "Cycles in Group" list stand side by side in one row. The
// pages only create controls with starting values; the record, the marks and the channel's data
// come later through UpdateDialogWithData.
void CSpikeCalculationsDialog::CreateSetupPanelControls()
{
    // Both sizers are handed back by AddSetupNotebookRow: row takes the further columns, left
    // takes what goes with the notebook. They are null until that call.
    wxBoxSizer* row = nullptr;
    wxBoxSizer* left = nullptr;
    m_notebook = AddSetupNotebookRow(row, ID_NOTEBOOK, left, SPIKE_BORDER, SPIKE_BORDER);
    m_notebook->AddPage(CreateFindPage(m_notebook), _("Find Spikes"));
    m_notebook->AddPage(CreateDiscriminatorPage(m_notebook), _("Discriminator"));
    m_notebook->AddPage(CreateMeasurementsPage(m_notebook), _("Measurements"));
    // The status line is a child of the set-up panel and not of a page, so it stays visible
    // whichever page is open.
    m_status_text = new wxStaticText(m_setup_panel, ID_STATUS, _("Status:"));
    left->Add(m_status_text, 0, wxEXPAND | wxALL, SPIKE_BORDER);

    // The list starts with the one group that exists without any user type; its position 0 is also
    // the index of "UnSorted" among the spike types.
    wxArrayString unsorted;
    unsorted.Add(_("UnSorted"));
    m_cycle_list = AddCheckListColumn(m_setup_panel, row, _("Group"), ID_CYCLE_LIST, wxLB_SINGLE, unsorted);

    auto* right = new wxBoxSizer(wxVERTICAL);
    row->Add(right, 0, wxEXPAND | wxALL, SPIKE_BORDER);
    right->Add(AnalysisSetupPages::Label(m_setup_panel, _("Cycles in Group")), 0, wxALL, SPIKE_BORDER);
    // Two events of this list are bound in the event table: selecting a row redraws the graph,
    // while ticking a row goes to OnSPIKECyclesChanged.
    m_cycles_list = new CVirtualCheckList(m_setup_panel, ID_CYCLES_IN_GROUP, wxDefaultPosition, wxSize(100, -1));
    right->Add(m_cycles_list, 1, wxEXPAND | wxALL, SPIKE_BORDER);
}

// Holds what a detection needs: channel, range, longest spike and sensitivity. The channel combo
// stays empty here and is filled when the record is loaded.
wxWindow* CSpikeCalculationsDialog::CreateFindPage(wxWindow* notebook)
{
    wxBoxSizer* sizer = nullptr;
    wxScrolledWindow* page =
        AnalysisSetupPages::ScrolledPage(notebook, ID_FIND_PAGE, sizer, wxScrolledWindowStyle, wxDefaultSize);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    sizer->Add(grid, 0, wxALL, SPIKE_BORDER);
    grid->Add(AnalysisSetupPages::Label(page, _("SPIKE Channel")), 0, wxALIGN_RIGHT | CENTRED, SPIKE_BORDER);
    m_channel_combo = SpikeCombo(page, ID_SPIKE_CHANNEL);
    grid->Add(m_channel_combo, 0, CENTRED, SPIKE_BORDER);
    grid->Add(AnalysisSetupPages::Label(page, _("Data Range")), 0, wxALIGN_RIGHT | CENTRED, SPIKE_BORDER);
    // The order of these items is part of the stored format: the record keeps the position from 0
    // to 2, and SettingsSummary compares it with the range constants. Reordering them would change
    // the meaning of saved records.
    wxArrayString ranges;
    ranges.Add(_("Selection"));
    ranges.Add(_("Current Block"));
    ranges.Add(_("Complete File"));
    m_data_range_combo = SpikeCombo(page, ID_DATA_RANGE, ranges);
    m_data_range_combo->SetSelection(spikesettings::RANGE_CURRENT_BLOCK);
    grid->Add(m_data_range_combo, 0, CENTRED, SPIKE_BORDER);

    CFormRow duration(page, sizer, wxALL, SPIKE_BORDER, SPIKE_BORDER);
    duration.AddLabel(_("Max Spike Duration"));
    // Shown in milliseconds but stored in seconds: the starting 100 is written to the record as
    // 0.1. Code that reads the control directly has to convert.
    m_max_duration_spin = duration.Add(AnalysisSetupPages::WholeStepSpin(page, ID_MAX_DURATION, 0, 10000, 100));
    duration.AddLabel(_("ms."));

    CFormRow sensitivity(page, sizer, wxALL, SPIKE_BORDER, SPIKE_BORDER);
    sensitivity.AddLabel(_("Cycle Detection Threshold Sensitivity"));
    // Accepts 2 to 100 and starts at 15. LoadParameterData reads these limits back from the
    // control, so changing them here also changes what a stored value is held to.
    m_sensitivity_spin =
        sensitivity.Add(AnalysisSetupPages::WholeSpin(page, ID_SENSITIVITY, 2, 100, 15, wxSize(60, -1)));
    sizer->Add(new wxButton(page, ID_FIND_SPIKES, _("Find Spikes")), 0, wxALL, SPIKE_BORDER);
    // The scrollable area is computed from the sizer's content, so this comes after the last
    // control has been added.
    page->FitInside();
    return page;
}

// Edits one spike type at a time: the combo picks the type, and the four spins show its width and
// height windows. The controls are created with zero bounds and receive a type's values later.
wxWindow* CSpikeCalculationsDialog::CreateDiscriminatorPage(wxWindow* notebook)
{
    wxBoxSizer* sizer = nullptr;
    wxScrolledWindow* page =
        AnalysisSetupPages::ScrolledPage(notebook, ID_DISCRIMINATOR_PAGE, sizer, wxScrolledWindowStyle, wxDefaultSize);
    CFormRow types(page, sizer, wxALL, SPIKE_BORDER, SPIKE_BORDER);
    types.AddLabel(_("Current Spike Type"));
    wxArrayString initial;
    // The names are translated through the function because the argument is a variable. They are
    // starting items only, replaced when UpdateTypeCombo rebuilds the list from the loaded types.
    for (const char* name : {"Type A", "Type B", "Type C", "Type D"})
        initial.Add(wxGetTranslation(name));
    m_type_combo = SpikeCombo(page, ID_SPIKE_TYPE, initial);
    m_type_combo->SetSelection(0);
    types.Add(m_type_combo);
    types.Add(new wxButton(page, ID_NEW_TYPE, _("New")));
    types.Add(new wxButton(page, ID_DELETE_TYPE, _("Delete")));
    types.Add(new wxButton(page, ID_SAVE_TYPE, _("Save")));

    // One grid serves both limit rows, so the width and height controls line up in columns.
    auto* grid = new wxFlexGridSizer(5, 0, 0);
    sizer->Add(grid, 0, wxALL, SPIKE_BORDER);
    m_width_min_spin = AnalysisSetupPages::WholeStepSpin(page, ID_WIDTH_MIN, 0, 10000, 0, wxSize(110, -1));
    m_width_max_spin = AnalysisSetupPages::WholeStepSpin(page, ID_WIDTH_MAX, 0, 10000, 0, wxSize(110, -1));
    // Heights are channel units, often fractions of one: shown with three decimals, as a
    // whole-number spin would round every stored bound.
    m_height_min_spin = AnalysisSetupPages::WholeStepSpin(page, ID_HEIGHT_MIN, 0, 10000, 0, wxSize(110, -1));
    m_height_max_spin = AnalysisSetupPages::WholeStepSpin(page, ID_HEIGHT_MAX, 0, 10000, 0, wxSize(110, -1));
    m_height_min_spin->SetDigits(3);
    m_height_max_spin->SetDigits(3);
    // The micro sign is spelled as UTF-8 bytes, so the label does not depend on the character set
    // the compiler assumes for the source.
    AnalysisSetupPages::AddLimitRow(grid, page, m_width_min_spin, _("Width ") + wxString::FromUTF8("(\xC2\xB5s)"),
                                    m_width_max_spin, SPIKE_BORDER);
    AnalysisSetupPages::AddLimitRow(grid, page, m_height_min_spin, _("Height"), m_height_max_spin, SPIKE_BORDER);

    CFormRow colour(page, sizer, wxALL, SPIKE_BORDER, SPIKE_BORDER);
    colour.AddLabel(_("Spike Type Color"));
    // Has no text because the button serves to show the current type's colour.
    m_type_colour_button = colour.Add(new wxButton(page, ID_TYPE_COLOUR, wxString()));
    CFormRow buttons(page, sizer, wxALL, SPIKE_BORDER, SPIKE_BORDER);
    buttons.Add(new wxButton(page, ID_RESET_TYPE, _("Reset")));
    buttons.Add(new wxButton(page, ID_PLOT, _("Plot")));
    page->FitInside();
    return page;
}

// Sets up the histogram's bin size, the three reference marks and the time window measured after a
// mark. The mark choices stay empty until FillMarkChoices has the document's marks.
wxWindow* CSpikeCalculationsDialog::CreateMeasurementsPage(wxWindow* notebook)
{
    wxBoxSizer* sizer = nullptr;
    wxScrolledWindow* page =
        AnalysisSetupPages::ScrolledPage(notebook, ID_MEASUREMENTS_PAGE, sizer, wxScrolledWindowStyle, wxDefaultSize);
    CFormRow bin(page, sizer, wxALL, SPIKE_BORDER, SPIKE_BORDER);
    bin.AddLabel(_("Bin Size"));
    // The control allows 0, for which there is no histogram, so code that divides by the bin size
    // must check it first.
    m_bin_size_spin = bin.Add(AnalysisSetupPages::WholeStepSpin(page, ID_BIN_SIZE, 0, 1000, 1, wxSize(75, -1)));
    bin.AddLabel(_("sec."));

    auto* grid = new wxFlexGridSizer(2, 0, 0);
    sizer->Add(grid, 0, wxALL, SPIKE_BORDER);
    // Adds a label and its choice as one grid row and returns the choice for the member. The
    // captures are references to locals, so the lambda must not outlive this function.
    auto add_choice = [&](const wxString& label, int id) {
        grid->Add(AnalysisSetupPages::Label(page, label), 0, wxALIGN_RIGHT | CENTRED, SPIKE_BORDER);
        auto* choice = new wxChoice(page, id, wxDefaultPosition, wxSize(300, -1));
        grid->Add(choice, 0, CENTRED, SPIKE_BORDER);
        return choice;
    };
    m_baseline_choice = add_choice(_("(B) Baseline Mark"), ID_BASELINE_MARK);
    m_stimulus_choice = add_choice(_("(S) Stimulus Mark"), ID_STIMULUS_MARK);
    m_recovery_choice = add_choice(_("(R) Recovery Mark"), ID_RECOVERY_MARK);

    CFormRow window(page, sizer, wxALL, SPIKE_BORDER, SPIKE_BORDER);
    window.AddLabel(_("Measure from"));
    // With the starting values the window runs from 0 to 2 seconds after the mark. The two spins
    // are independent, so nothing here keeps the start below the end.
    m_measure_from_spin =
        window.Add(AnalysisSetupPages::WholeStepSpin(page, ID_MEASURE_FROM, 0, 1000, 0, wxSize(75, -1)));
    window.AddLabel(_("s to "));
    m_measure_to_spin = window.Add(AnalysisSetupPages::WholeStepSpin(page, ID_MEASURE_TO, 0, 1000, 2, wxSize(75, -1)));
    window.AddLabel(_("s after Mark"));
    sizer->Add(new wxButton(page, ID_CALCULATE_PARAMETERS, _("Calculate Parameters")), 0, wxALL, SPIKE_BORDER);
    page->FitInside();
    return page;
}

// ---- Binding.

bool CSpikeCalculationsDialog::UpdateDialogWithData(CPlxDocument* doc)
{
    // Without a document nothing is changed and the earlier binding stays.
    if (!doc)
        return false;
    // The document is bound first because the record loaded below belongs to it. The marks must be
    // in the choices before LoadParameterData, which selects them by their text; with empty
    // choices a stored mark would not be found.
    BindModuleDocument(doc, ANALYSIS_TYPE);
    m_marks = doc->GetMarkTimeVector(false);
    FillMarkChoices();
    LoadParameterData();
    return true;
}

// Rebuilds the three choices with identical items, so an item position means the same mark in
// each. Earlier selections are lost, and stored ones return through SelectStoredMarks.
void CSpikeCalculationsDialog::FillMarkChoices()
{
    for (wxChoice* choice : {m_baseline_choice, m_stimulus_choice, m_recovery_choice}) {
        choice->Clear();
        // The client data is a number carried in a pointer, not an address: -1 for "None",
        // otherwise the index into m_marks. Since "None" takes position 0, mark k sits at position
        // k + 1; the third mark is item 3 and carries 2. It must never be dereferenced.
        choice->Append(_("None"), reinterpret_cast<void*>(intptr_t(-1)));
        for (size_t k = 0; k < m_marks.size(); ++k)
            choice->Append(m_marks[k].m_text, reinterpret_cast<void*>(intptr_t(k)));
        choice->SetSelection(0);
    }
}

// ---- The settings record.

void CSpikeCalculationsDialog::LoadParameterData()
{
    using namespace spikesettings;
    // A record naming no listed channel reads the last channel called a spike channel.
    LoadFirstChannel(*m_channel_combo, {_("SPIKE")});

    // A reference into the record, so the values are read in place and the vector must not be
    // resized while it is in use.
    const std::vector<double>& s = m_calc_data.m_parameters;
    // A record that is too short, such as an empty new one, leaves the controls at the values they
    // already show.
    if (s.size() >= NUM_SETTINGS) {
        m_data_range_combo->SetSelection(StoredInRange(s[DATA_RANGE], 0, 2));
        // The limits come from the control itself, so they follow any change made where the spin
        // is created.
        m_sensitivity_spin->SetValue(
            StoredInRange(s[SENSITIVITY], m_sensitivity_spin->GetMin(), m_sensitivity_spin->GetMax()));
        m_bin_size_spin->SetValue(StoredInRange(s[BIN_SIZE], m_bin_size_spin->GetMin(), m_bin_size_spin->GetMax()));
        // The record holds seconds and the control milliseconds: a stored 0.1 is shown as 100. The
        // conversion comes before the limits are applied, since those are in milliseconds.
        m_max_duration_spin->SetValue(
            StoredInRange(s[MAX_DURATION] * 1000.0, m_max_duration_spin->GetMin(), m_max_duration_spin->GetMax()));
    }
    const wxArrayString& strings = m_calc_data.m_text_parameters;
    // The number of leading strings that describe types, which is also the index of the first mark
    // text. With "UnSorted" and two user types the strings are two types at 0 and 1, then the
    // marks at 2, 3 and 4.
    const size_t types = StoredTypeStrings(s, strings.size());
    m_spike_types = spiketypes::LoadSpikeTypes(strings, types);
    UpdateTypeCombo();
    // SelectStoredMarks reads three strings without checking their number, so it runs only when
    // they are known to be there.
    if (HasMarkTexts(strings.size(), types))
        SelectStoredMarks(types);
    // Called directly because selecting the channel from code raises no combo event. It comes
    // last, when the settings and types are in place.
    OnChChanged();
}

// Expects three strings from first onwards, in the order baseline, stimulus, recovery. Marks are
// matched by text and not by position, so adding or reordering marks does not shift the choice;
// among marks with equal text the first one is taken.
void CSpikeCalculationsDialog::SelectStoredMarks(size_t first)
{
    const wxArrayString& strings = m_calc_data.m_text_parameters;
    wxChoice* const choices[] = {m_baseline_choice, m_stimulus_choice, m_recovery_choice};
    for (size_t k = 0; k < 3; ++k) {
        // The comparison ignores case. A text that is no longer listed leaves the choice as
        // FillMarkChoices set it, at "None".
        const int item = choices[k]->FindString(strings[first + k], false);
        if (item != wxNOT_FOUND)
            choices[k]->SetSelection(item);
    }
}

// Writes the layout LoadParameterData reads, so a change to the order or the units here needs the
// same change there. The axis limits and the summary are then derived from the values just saved.
void CSpikeCalculationsDialog::SaveParameterData()
{
    using namespace spikesettings;
    std::vector<double>& s = m_calc_data.m_parameters;
    // Brings a record of any length to the expected size, so the indexed writes below stay in
    // bounds; surplus numbers are dropped.
    s.resize(NUM_SETTINGS, 0.0);
    s[DATA_RANGE] = m_data_range_combo->GetSelection();
    s[SENSITIVITY] = m_sensitivity_spin->GetValue();
    s[BIN_SIZE] = m_bin_size_spin->GetValue();
    s[MAX_DURATION] = m_max_duration_spin->GetValue() / 1000.0;
    // Counts the "UnSorted" entry too, although no string is written for it: with two user types
    // the number is 3 and two type strings follow.
    s[NUM_TYPES] = static_cast<double>(m_spike_types.size());
    wxArrayString& strings = m_calc_data.m_text_parameters;
    strings.clear();
    // Starts at 1 to leave out "UnSorted". With an empty type list the loop does not run.
    for (size_t k = 1; k < m_spike_types.size(); ++k)
        strings.Add(m_spike_types[k].GetString());
    // Written after the types, in the order SelectStoredMarks expects. "None" is stored as its
    // text like any mark.
    for (wxChoice* choice : {m_baseline_choice, m_stimulus_choice, m_recovery_choice})
        strings.Add(choice->GetStringSelection());
    // Taken from the record and so in seconds, the unit of the spike graph's time axis.
    m_spike_x_max = s[MAX_DURATION];
    m_spike_x_min = 0.0;
    // Limits the user has set by hand are left alone.
    if (m_x_auto) {
        m_x_max = m_spike_x_max;
        m_x_min = m_spike_x_min;
    }
    // The summary reads the channel's title through this pointer, so it is skipped without a
    // channel and the earlier text stays.
    if (m_display_channel)
        m_info_text = SettingsSummary();
}

// Requires a display channel. The start, the range and the bin size go into tabbed text lines;
// stop time and duration appear only for a selection between the cursors.
wxString CSpikeCalculationsDialog::SettingsSummary() const
{
    using namespace spikesettings;
    // The %l at the end is the wxDateTime code for milliseconds.
    const wxString clock_format = wxT("%Y-%m-%d    %H:%M:%S.%l\n");
    // The lowest 64-bit value means that no start time is known; the date lines are then left out,
    // and no stop time is computed from it.
    const bool known = m_start_date_time != std::numeric_limits<int64_t>::min();
    wxString text =
        _("Plurimond") + wxString::Format(_(" SPIKE Analysis\n\nChannel: \t %s \n"), m_display_channel->GetTitle());
    text += _("Settings:\n");
    if (known)
        text += _("\tSelection Start: ") + wxDateTime(wxLongLong(m_start_date_time)).Format(clock_format);
    const int range = m_data_range_combo->GetSelection();
    if (range == RANGE_COMPLETE_FILE) {
        text += _("\t Selection Type: File \n");
    } else if (range == RANGE_CURRENT_BLOCK) {
        // Takes whatever is neither file nor block, including a combo without a selection.
        text += _("\t Selection Type: Block \n");
    } else {
        text += _("\t Selection Type: Selection between cursors\n");
        text += wxString::Format(_("\tSelection Duration:\t%g\tsec"), m_selection_length);
        if (known) {
            // The start is in milliseconds and the length in seconds: 2.5 seconds adds 2500. The
            // saturating cast keeps a length too large for 64 bits from overflowing in the
            // conversion.
            const int64_t stop = m_start_date_time + SaturatingCast<int64_t>(m_selection_length * 1000.0);
            text += _("\tSelection Stop: ") + wxDateTime(wxLongLong(stop)).Format(clock_format);
        }
    }
    text += wxString::Format(_("\tBin Size: \t%g\t sec\n"), m_bin_size_spin->GetValue());
    return text;
}

// ---- The channel.

void CSpikeCalculationsDialog::OnSPIKEChComboboxSelected(wxCommandEvent&)
{
    OnChChanged();
}

// Runs on a user's choice and at the end of loading. It records the channel, takes its range and
// timing, copies its display points into the chart buffers and asks for a new detection; it finds
// no spikes itself.
void CSpikeCalculationsDialog::OnChChanged()
{
    CTraceLog::Append(wxT("CSpikeCalculationsDialog::OnChChanged entered\n"));
    const int item = m_channel_combo->GetSelection();
    // Without a selection the former channel and its data stay in use.
    if (item == wxNOT_FOUND)
        return;
    // The channel index travels in the item's client data, since an item's position in the combo
    // need not equal it.
    m_channel_index = int(reinterpret_cast<intptr_t>(m_channel_combo->GetClientData(unsigned(item))));
    // Makes sure the first slot exists before it is written; further entries in the record are
    // kept.
    if (m_calc_data.m_channels.empty())
        m_calc_data.m_channels.resize(1);
    m_calc_data.m_channels[0] = m_channel_index;
    // The pointers are set even when the lookup gives null, so later checks see that there is no
    // channel. The index is already in the record by then, while the buffers keep their former
    // content.
    m_display_channel = DisplayChannelOf(m_channel_index);
    m_chart_channel = m_display_channel;
    if (!m_display_channel)
        return;
    m_data_name = m_document->GetFileNameOnly() + wxT("_") + m_display_channel->GetTitle();
    const wxDateTime& start = m_document->GetDisplayWindow().m_data_start_time;
    // The value is in milliseconds since 1970, as wxDateTime keeps it. An invalid time is not
    // copied, so m_start_date_time keeps what it held.
    if (start.IsValid())
        m_start_date_time = start.GetValue().GetValue();
    m_sampling_speed = m_document->GetDisplayWindow().m_current_display_speed;
    FixResultAxisDivisions();
    m_channel_y_max = m_display_channel->GetYMax();
    m_channel_y_min = m_display_channel->GetYMin();

    // A preview search still reading the display values ends before they are replaced; its
    // peaks are not this channel's.
    if (m_preview_search.valid())
        m_preview_search.get();
    // A local reader fills both series, and the members are replaced only after it has finished. A
    // negative point count is passed as 0.
    CCycleChannelSeries series;
    series.ReadDisplay(m_display_channel, std::max(m_document->GetDisplayWindow().m_num_data_points, 0));
    const size_t n = series.m_values.size();
    m_trace_points = static_cast<int64_t>(n);
    // Room for two series of n points one after the other: the scaled trace in the first half,
    // zeros in the second. With 1000 points the trace fills 0 to 999, and 1000 to 1999 stay 0.
    m_trace_buffer.assign(2 * n, 0.0f);
    std::copy(series.m_scaled.begin(), series.m_scaled.end(), m_trace_buffer.begin());
    // The markers and the list of marked points describe the same peaks, so they are cleared
    // together; the size follows the new number of points.
    m_spike_markers.assign(n, 0.0f);
    m_marked_peaks.clear();
    // Moved, not copied, so series.m_values must not be used afterwards; n was taken before. The
    // preview search reads this member on another thread, so the wait above has to come first.
    m_channel_values = std::move(series.m_values);
    // In automatic mode the Y axis follows the new channel's range; otherwise the user's limits
    // stay.
    if (m_y_auto) {
        m_y_max = m_channel_y_max;
        m_y_min = m_channel_y_min;
    }
    ShowRawTraces(1);
    // Spikes found earlier belong to the former channel or display, so the flag asks for a new
    // detection before they are relied on.
    m_detect_needed = true;
}
