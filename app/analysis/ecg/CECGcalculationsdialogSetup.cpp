// The set-up panel of the ECG analysis dialog and the values its controls show.
#include "CECGcalculationsdialog.h"
#include "AnalysisSetupPages.h"
#include "CFormRow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

// Builds the tabbed set-up panel of the dialog and moves its settings between the controls and a
// CECGSetupValues. CreateSetupPanelControls makes the notebook and has a method for each of the
// first four tabs fill it. These methods store the control pointers in members, which
// GetSetupValues and SetSetupValues later use, so the panel has to be built before either is
// called. Lists travel as item indices, so the order of the items in a list is part of the meaning
// of a stored value. The limit, method and percent controls sit in arrays whose index is the row
// of the table that built them.
constexpr int ECG_SETUP_BORDER = 5;
const wxSize ECG_SETUP_SPIN(60, -1);
constexpr long ECG_SETUP_SPIN_STYLE = wxSP_ARROW_KEYS | wxTAB_TRAVERSAL;

// Creates a list and selects its first item, whatever text was passed. A read-only wxComboBox
// accepts only an empty text or one of its items as the initial text, so callers pass a translated
// item or nothing.
wxComboBox* EcgSetupList(wxWindow* parent, int id, const wxArrayString& items, long style, const wxString& text)
{
    auto* combo = new wxComboBox(parent, id, text, wxDefaultPosition, wxDefaultSize, items, style);
    // An empty list has no item 0 to select, so it is left without a selection.
    if (!items.empty())
        combo->SetSelection(0);
    return combo;
}

// Selects item i of a list when it has one; an index read from a file that the list does
// not hold selects the first item.
void EcgSetupSelect(wxComboBox* combo, int i)
{
    // The count is made signed so that a negative i compares as negative. With three items, 2
    // selects the third, while 3 and -1 both select the first.
    const int count = int(combo->GetCount());
    // With no items there is no valid index, not even the fallback 0, so an empty list stays as it
    // is.
    if (count > 0)
        combo->SetSelection(i >= 0 && i < count ? i : 0);
}

// Gives the selected index for storing. wxWidgets reports no selection as wxNOT_FOUND, which is
// -1, and this becomes 0, so a stored index is never negative.
int EcgSetupSelection(const wxComboBox* combo)
{
    return std::max(combo->GetSelection(), 0);
}

} // namespace

// Needs m_setup_panel to exist, as the buttons, the status text and both lists are created as its
// children.
void CECGcalculationsdialog::CreateSetupPanelControls()
{
    wxBoxSizer* outer = nullptr;
    wxBoxSizer* column = nullptr;
    // The call has to come first: outer and column are null until it sets them, and everything
    // below is added to one of the two.
    wxNotebook* notebook = AddSetupNotebookRow(outer, ID_NOTEBOOK, column, 0, ECG_SETUP_BORDER);
    // Tabs appear in the order in which their pages are added: Channels, Settings, Artifact
    // Removal, Detection Algorithms, then Outliers.
    CreateChannelsPage(notebook);
    CreateSettingsPage(notebook);
    CreateArtifactPage(notebook);
    CreateDetectionPage(notebook);
    AddResultsPage(notebook, ID_OUTLIERS, _("Outliers"), wxTE_MULTILINE);

    auto* commands = new wxBoxSizer(wxHORIZONTAL);
    column->Add(commands, 0, wxEXPAND, 0);
    commands->Add(new wxButton(m_setup_panel, ID_CALCULATE, _("Calculate")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                  ECG_SETUP_BORDER);
    // Without wxST_NO_AUTORESIZE the text control would resize itself to each new label. Here its
    // width comes from the sizer, where proportion 1 gives it the space the button leaves.
    m_status_text =
        new wxStaticText(m_setup_panel, ID_STATUS, _("Status:"), wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    commands->Add(m_status_text, 1, wxALIGN_CENTER_VERTICAL | wxALL, ECG_SETUP_BORDER);

    // The lists keep their width under a wider label.
    auto list_column = [&](const wxString& title, int id, int border) {
        // A border of 0 also drops the wxALL flag, so the Group list gets neither, while the
        // Cycles in Group list gets ECG_SETUP_BORDER on all sides.
        const CheckListColumnLayout layout{2, wxLEFT | wxRIGHT | wxTOP, ECG_SETUP_BORDER, border ? wxALL : 0, border};
        return AddCheckListColumn(m_setup_panel, outer, title, id, wxLB_SINGLE | wxLB_ALWAYS_SB, wxArrayString(),
                                  nullptr, layout);
    };
    // Both lists start with no items. They go into outer, beside the column that holds the
    // notebook and the command row.
    m_cycle_list = list_column(_("Group"), ID_CYCLE_LIST, 0);
    m_cycles_list = list_column(_("Cycles in Group"), ID_CYCLES_IN_GROUP, ECG_SETUP_BORDER);
}

// The argument has to be a wxNotebook although its type is wxWindow: the static_cast at the end is
// unchecked. The same holds for the other page methods.
void CECGcalculationsdialog::CreateChannelsPage(wxWindow* notebook)
{
    auto* page =
        new wxPanel(notebook, ID_CHANNELS_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_SUNKEN);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    page->SetSizer(grid);
    const long style = wxCB_READONLY | wxTAB_TRAVERSAL;
    grid->Add(AnalysisSetupPages::Label(page, _("ECG Channel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, ECG_SETUP_BORDER);
    // Created empty and therefore without a selection. Neither GetSetupValues nor SetSetupValues
    // touches the channel.
    m_channel_combo = EcgSetupList(page, ID_ECG_CHANNEL, {}, style, wxEmptyString);
    grid->Add(m_channel_combo, 0, wxALIGN_CENTER_VERTICAL | wxALL, ECG_SETUP_BORDER);
    grid->Add(AnalysisSetupPages::Label(page, _("Data Range")), 0, wxALIGN_CENTER_VERTICAL | wxALL, ECG_SETUP_BORDER);
    // The index is what data_range holds: 0 is Selection, 1 Current Block and 2 Complete File.
    // Reordering the items would change the meaning of stored values.
    const wxArrayString ranges = AnalysisSetupPages::TranslatedItems({"Selection", "Current Block", "Complete File"});
    m_data_range_combo = EcgSetupList(page, ID_DATA_RANGE, ranges, style, ranges[0]);
    grid->Add(m_data_range_combo, 0, wxALIGN_CENTER_VERTICAL | wxALL, ECG_SETUP_BORDER);
    static_cast<wxNotebook*>(notebook)->AddPage(page, _("Channels"), false);
}

void CECGcalculationsdialog::CreateSettingsPage(wxWindow* notebook)
{
    wxBoxSizer* sizer = nullptr;
    // ScrolledPage also supplies the sizer, which is null before the call.
    wxScrolledWindow* page = AnalysisSetupPages::ScrolledPage(notebook, ID_SETTINGS_PAGE, sizer);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    sizer->Add(new wxButton(page, ID_LOAD_PRESETS, _("Load Presets...")), 0, wxALL, ECG_SETUP_BORDER);

    // The grid fills from left to right, three cells to a row: label, value, unit. Leaving out a
    // cell would shift all the cells after it.
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    sizer->Add(grid, 0, wxEXPAND | wxALL, ECG_SETUP_BORDER);
    grid->Add(AnalysisSetupPages::Label(page, _("Average")), 0, wxALIGN_RIGHT | centred, ECG_SETUP_BORDER);
    m_average_spin = AnalysisSetupPages::WholeSpin(page, ID_AVERAGE, 1, 10000, 5, ECG_SETUP_SPIN, ECG_SETUP_SPIN_STYLE);
    grid->Add(m_average_spin, 0, wxALIGN_CENTER_HORIZONTAL | centred, ECG_SETUP_BORDER);
    // The order matters: GetSetupValues takes index 1 as seconds, and SetSetupValues selects 1 for
    // seconds and 0 for cycles.
    const wxArrayString units = AnalysisSetupPages::TranslatedItems({"cycles", "seconds"});
    // Unlike the other lists this one lacks wxCB_READONLY, so the user can also type into it.
    m_average_unit_combo = EcgSetupList(page, ID_AVERAGE_UNIT, units, wxCB_DROPDOWN | wxTAB_TRAVERSAL, units[0]);
    grid->Add(m_average_unit_combo, 0, centred, ECG_SETUP_BORDER);
    // One row of the grid. The member pointer names the dialog field that receives the row's spin
    // control, so a new interval needs a table row and a field but no further layout code.
    struct IntervalRow
    {
        const char* label;
        wxSpinCtrl* CECGcalculationsdialog::*member;
        int id;
        int min;
        int max;
        int initial;
    };
    static const IntervalRow intervals[] = {
        {"Typical QRS width", &CECGcalculationsdialog::m_qrs_width_spin, ID_QRS_WIDTH, 1, 1000, 35},
        {"Pre-P Baseline", &CECGcalculationsdialog::m_pre_p_baseline_spin, ID_PRE_P_BASELINE, 1, 1000, 20},
        {"Maximum P-R", &CECGcalculationsdialog::m_max_pr_spin, ID_MAX_PR, 1, 1000, 100},
        {"Minumum R-T", &CECGcalculationsdialog::m_min_rt_spin, ID_MIN_RT, 0, 1000, 0},
        {"Maximum R-T", &CECGcalculationsdialog::m_max_rt_spin, ID_MAX_RT, 1, 1000, 200},
        {"Cycle Duration", &CECGcalculationsdialog::m_cycle_duration_spin, ID_MAX_RT, 1, 10000, 1000},
    };
    // The table holds untranslated labels, as it is initialised only once; each is translated
    // here, when the page is built.
    for (const IntervalRow& row : intervals) {
        grid->Add(AnalysisSetupPages::Label(page, wxGetTranslation(row.label)), 0, wxALIGN_RIGHT | centred,
                  ECG_SETUP_BORDER);
        // The dot binds tighter than ->*, so row.member is read first and then applied to this
        // dialog. The first row thus puts a control with range 1 to 1000 and start value 35 into
        // m_qrs_width_spin.
        this->*row.member = AnalysisSetupPages::WholeSpin(page, row.id, row.min, row.max, row.initial, ECG_SETUP_SPIN,
                                                          ECG_SETUP_SPIN_STYLE);
        grid->Add(this->*row.member, 0, centred, ECG_SETUP_BORDER);
        grid->Add(AnalysisSetupPages::Label(page, _("ms")), 0, centred, ECG_SETUP_BORDER);
    }

    // Each CFormRow puts its labels and controls side by side in a row of their own, outside the
    // three-column grid. Add returns the control it was given, so it can be stored in the same
    // statement.
    CFormRow qtc(page, sizer, 0, 0, ECG_SETUP_BORDER);
    qtc.AddLabel(_("QTc type"));
    // Stored as qtc_type by position: 0 Bazett, 1 Fridericia, 2 Framingham, 3 Hodge.
    m_qtc_type_combo = qtc.Add(EcgSetupList(
        page, ID_QTC_TYPE, AnalysisSetupPages::TranslatedItems({"Bazett", "Fridericia", "Framingham", "Hodge"}),
        wxCB_READONLY | wxTAB_TRAVERSAL, _("Bazett")));

    CFormRow st_point(page, sizer, wxEXPAND, 0, ECG_SETUP_BORDER);
    st_point.AddLabel(_("Measure ST Elevation at "));
    m_st_point_spin = st_point.Add(
        AnalysisSetupPages::WholeSpin(page, ID_ST_POINT, 0, 1000, 50, ECG_SETUP_SPIN, ECG_SETUP_SPIN_STYLE));
    st_point.AddLabel(_("ms after QRS"));

    CFormRow isoelectric(page, sizer, wxEXPAND, 0, ECG_SETUP_BORDER);
    isoelectric.AddLabel(_("Isoelectric Line is "));
    // Stored as isoelectric: 0 is the mean of all points, 1 the mean of the PreP points and 2
    // zero. The initial text is empty, but EcgSetupList still selects item 0.
    m_isoelectric_combo = isoelectric.Add(
        EcgSetupList(page, ID_ISOELECTRIC,
                     AnalysisSetupPages::TranslatedItems({"Mean of All points ", "Mean of PreP points only", "Zero"}),
                     wxCB_READONLY, wxEmptyString));

    m_p_larger_than_r_check = new wxCheckBox(page, ID_WAVE_CHECKS, _("P wave may be larger than R wave"));
    m_p_larger_than_r_check->SetValue(false);
    sizer->Add(m_p_larger_than_r_check, 0, wxALL, ECG_SETUP_BORDER);
    m_inverted_t_check = new wxCheckBox(page, ID_WAVE_CHECKS, _("Inverted T-wave"));
    m_inverted_t_check->SetValue(false);
    sizer->Add(m_inverted_t_check, 0, wxALL, ECG_SETUP_BORDER);

    CFormRow ignore(page, sizer, wxEXPAND, 0, ECG_SETUP_BORDER);
    ignore.AddLabel(_("Ignore first"));
    m_ignore_first_spin = ignore.Add(
        AnalysisSetupPages::WholeSpin(page, ID_IGNORE_FIRST, 0, 1000, 0, ECG_SETUP_SPIN, ECG_SETUP_SPIN_STYLE));
    ignore.AddLabel(_("sec in Block"));

    CFormRow sensitivity(page, sizer, 0, 0, ECG_SETUP_BORDER);
    sensitivity.AddLabel(_("Cycle Detection Threshold Sensitivity"));
    m_threshold_sensitivity_spin = sensitivity.Add(
        AnalysisSetupPages::WholeSpin(page, ID_SENSITIVITY, 2, 100, 10, ECG_SETUP_SPIN, ECG_SETUP_SPIN_STYLE));

    // FitInside sets the scrollable area from the sizer's minimum size, so it has to follow the
    // last control added; anything added later might be out of reach of the scroll bars.
    sizer->FitInside(page);
    static_cast<wxNotebook*>(notebook)->AddPage(page, _("Settings"), false);
}

void CECGcalculationsdialog::CreateArtifactPage(wxWindow* notebook)
{
    wxBoxSizer* sizer = nullptr;
    wxScrolledWindow* page = AnalysisSetupPages::ScrolledPage(notebook, ID_ARTIFACT_PAGE, sizer);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    auto* grid = new wxFlexGridSizer(5, 0, 0);
    sizer->Add(grid, 0, wxEXPAND | wxALL, ECG_SETUP_BORDER);
    // One parameter with a lower and an upper limit, each having its own id, allowed range and
    // start value.
    struct LimitRow
    {
        const char* label;
        int min_id;
        double min_low, min_high;
        double min_initial;
        int max_id;
        double max_low, max_high;
        double max_initial;
    };
    // Row i becomes m_limit_spins[i] and limits[i] of the set-up values, so the order is fixed.
    // More rows than NUM_LIMITS would not compile; fewer would leave zeroed rows with a null
    // label.
    static const LimitRow limits[CECGSetupValues::NUM_LIMITS] = {
        {"Rate (bpm)", ID_RATE_MIN, 0, 1000, 10, ID_RATE_MAX, 0, 10000, 1000},
        {"R Amplitude", ID_R_AMP_MIN, -10000, 10000, 0, ID_R_AMP_MAX, 0, 1000000, 10000},
        {"Activity", ID_ACTIVITY_MIN, 0, 1000000, 0, ID_ACTIVITY_MAX, 0, 1000000, 1000000},
        {"Noise", ID_NOISE_MIN, 0, 1000000, 0, ID_NOISE_MAX, 0, 1000000, 1000000},
        {"Minimum", ID_MINIMUM_MIN, 0, 1000000, 0, ID_MINIMUM_MAX, 0, 1000000, 1000000},
        {"p Amplitude", ID_P_AMP_MIN, -1000000, 1000000, -1000000, ID_P_AMP_MAX, -1000000, 1000000, 1000000},
        {"T Amplitude", ID_T_AMP_MIN, -1000000, 1000000, -1000000, ID_T_AMP_MAX, -1000000, 1000000, 1000000},
    };
    for (size_t i = 0; i < size_t(CECGSetupValues::NUM_LIMITS); ++i) {
        const LimitRow& row = limits[i];
        // Index 0 is the lower and index 1 the upper limit, as GetSetupValues copies them. For
        // Rate they start at 10 and 1000.
        m_limit_spins[i][0] = AnalysisSetupPages::WholeStepSpin(page, row.min_id, row.min_low, row.min_high,
                                                                row.min_initial, wxSize(120, -1));
        m_limit_spins[i][1] = AnalysisSetupPages::WholeStepSpin(page, row.max_id, row.max_low, row.max_high,
                                                                row.max_initial, wxSize(120, -1));
        AnalysisSetupPages::AddLimitRow(grid, page, m_limit_spins[i][0], wxGetTranslation(row.label),
                                        m_limit_spins[i][1], ECG_SETUP_BORDER);
    }

    auto* plot_row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(plot_row, 0, 0, 0);
    plot_row->Add(new wxButton(page, ID_ARTIFACT_PLOT, _("Plot")), 0, centred, ECG_SETUP_BORDER);
    // The names follow the order of the limit table above. They are appended to a member, so the
    // page is to be built once per dialog; a second pass would list every name twice.
    for (const char* name : {"Rate", "R Amplitude", "Activity", "Noise", "Minimum", "P Amplitude", "T Amplitude"})
        m_artifact_param_names.Add(wxGetTranslation(name));
    m_artifact_y_combo =
        EcgSetupList(page, ID_ARTIFACT_Y, m_artifact_param_names, wxCB_READONLY, m_artifact_param_names[1]);
    // EcgSetupList has just selected item 0 despite the text passed to it, so R Amplitude has to
    // be selected again. The plot then starts as R Amplitude against Rate.
    m_artifact_y_combo->SetSelection(1);
    plot_row->Add(m_artifact_y_combo, 0, centred, ECG_SETUP_BORDER);
    plot_row->Add(AnalysisSetupPages::Label(page, _("vs.")), 0, centred, ECG_SETUP_BORDER);
    m_artifact_x_combo =
        EcgSetupList(page, ID_ARTIFACT_X, m_artifact_param_names, wxCB_READONLY, m_artifact_param_names[0]);
    plot_row->Add(m_artifact_x_combo, 0, centred, ECG_SETUP_BORDER);

    m_artifact_note_text = new wxTextCtrl(page, ID_ARTIFACT_NOTE, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                          wxTE_MULTILINE | wxTE_READONLY);
    // wxTE_READONLY stops only the user from editing; the program can still set the text.
    m_artifact_note_text->SetValue(
        _("\n\nNote:\nRate: Heart Rate\nR-Amplitude: Peak of R minus the baseline\nActivity: Sum of the difference "
          "between adjacent points\nNoise: Sum ofthe square of the distance of each point from the "
          "baseline.\nMinimum: Baseline - Minimum value \n"));
    sizer->Add(m_artifact_note_text, 1, wxEXPAND | wxALL, ECG_SETUP_BORDER);
    sizer->FitInside(page);
    static_cast<wxNotebook*>(notebook)->AddPage(page, _("Artifact Removal"), false);
}

void CECGcalculationsdialog::CreateDetectionPage(wxWindow* notebook)
{
    wxBoxSizer* sizer = nullptr;
    wxScrolledWindow* page = AnalysisSetupPages::ScrolledPage(notebook, ID_DETECTION_PAGE, sizer);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    sizer->Add(AnalysisSetupPages::Label(
                   page, _("To Get Detection Parameters from Graph,\nclick on the the Get button next to "
                           "the parameter.")),
               0, wxALL, ECG_SETUP_BORDER);
    auto* grid = new wxFlexGridSizer(5, 0, 0);
    sizer->Add(grid, 0, wxEXPAND | wxALL, ECG_SETUP_BORDER);
    // One wave boundary: its Get button, label, method list, percentage and unit. The flag
    // three_methods chooses between the two item lists below.
    struct WaveRow
    {
        int get_id;
        const char* label;
        int method_id;
        bool three_methods;
        int percent_id;
        const char* unit;
    };
    // Row i becomes methods[i] and percents[i] of the set-up values, so the order is fixed here
    // too.
    static const WaveRow rows[CECGSetupValues::NUM_WAVE_POINTS] = {
        {ID_GET_P_BEGIN, "Begin of P wave:", ID_P_BEGIN_METHOD, false, ID_P_BEGIN_PERCENT, "% of P Amp."},
        {ID_GET_P_END, "End of P wave:", ID_P_END_METHOD, false, ID_P_END_PERCENT, "% of P Amp."},
        {ID_GET_Q_BEGIN, "Begin of Q wave:", ID_Q_BEGIN_METHOD, true, ID_Q_BEGIN_PERCENT, "% of R Amp."},
        {ID_GET_S_END, "End of S wave:", ID_S_END_METHOD, true, ID_S_END_PERCENT, "% of R Amp."},
        {ID_GET_T_BEGIN, "Begin of T wave:", ID_T_BEGIN_METHOD, false, ID_T_BEGIN_PERCENT, "% of T Amp."},
        {ID_GET_T_END, "End of T wave:", ID_T_END_METHOD, false, ID_T_END_PERCENT, "% of T Amp."},
    };
    // Index 0 means the same crossing in both lists. Indices 1 and 2 exist only for the begin of Q
    // and the end of S.
    const wxArrayString one = AnalysisSetupPages::TranslatedItems({"pos IsoElec. Cross. +"});
    const wxArrayString three =
        AnalysisSetupPages::TranslatedItems({"pos IsoElec. Cross. +", "neg IsoElec. Cross. +", "Min Value"});
    for (size_t i = 0; i < size_t(CECGSetupValues::NUM_WAVE_POINTS); ++i) {
        const WaveRow& row = rows[i];
        grid->Add(new wxButton(page, row.get_id, _("Get"), wxDefaultPosition, wxSize(50, -1)), 0,
                  wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
        grid->Add(AnalysisSetupPages::Label(page, wxGetTranslation(row.label)), 0, centred, ECG_SETUP_BORDER);
        const wxArrayString& items = row.three_methods ? three : one;
        m_method_combos[i] = EcgSetupList(page, row.method_id, items, wxCB_READONLY, items[0]);
        grid->Add(m_method_combos[i], 0, centred, ECG_SETUP_BORDER);
        // The percentage may be negative. The method text ends in a plus sign, so a row reads as
        // crossing plus so many percent of the named amplitude.
        m_percent_spins[i] = AnalysisSetupPages::WholeStepSpin(page, row.percent_id, -1000, 1000, 0, wxSize(60, -1));
        grid->Add(m_percent_spins[i], 0, centred, ECG_SETUP_BORDER);
        grid->Add(AnalysisSetupPages::Label(page, wxGetTranslation(row.unit)), 0, centred, ECG_SETUP_BORDER);
    }
    sizer->Add(new wxButton(page, ID_RESET_PARAMETERS, _("Reset Parameters")), 0, wxALL, ECG_SETUP_BORDER);
    sizer->Add(
        AnalysisSetupPages::Label(page, _("Note:\npos IsoElec. Cross.: The point where the ECG signal crosses the "
                                          "isoelectric line from below the isoelectric line to above the isoelectric "
                                          "line\nneg IsoElec. Cross.: The point where the ECG signal crosses the "
                                          "isoelectric line from above the isoelectric line to below the isoelectric "
                                          "line\n")),
        0, wxALL, ECG_SETUP_BORDER);
    sizer->FitInside(page);
    static_cast<wxNotebook*>(notebook)->AddPage(page, _("Detection Algorithms"), false);
}

// ---- The controls as plain values.

CECGSetupValues CECGcalculationsdialog::GetSetupValues() const
{
    CECGSetupValues v;
    v.data_range = EcgSetupSelection(m_data_range_combo);
    v.sensitivity = m_threshold_sensitivity_spin->GetValue();
    v.average = m_average_spin->GetValue();
    // No selection gives -1, which is not 1 and so counts as cycles.
    v.average_in_seconds = m_average_unit_combo->GetSelection() == 1;
    v.qrs_width = m_qrs_width_spin->GetValue();
    v.pre_p_baseline = m_pre_p_baseline_spin->GetValue();
    v.max_pr = m_max_pr_spin->GetValue();
    v.min_rt = m_min_rt_spin->GetValue();
    v.max_rt = m_max_rt_spin->GetValue();
    v.cycle_duration = m_cycle_duration_spin->GetValue();
    v.qtc_type = EcgSetupSelection(m_qtc_type_combo);
    v.st_point = m_st_point_spin->GetValue();
    v.isoelectric = EcgSetupSelection(m_isoelectric_combo);
    v.p_larger_than_r = m_p_larger_than_r_check->GetValue();
    v.inverted_t = m_inverted_t_check->GetValue();
    v.ignore_first = m_ignore_first_spin->GetValue();
    for (size_t i = 0; i < m_limit_spins.size(); ++i)
        for (size_t j = 0; j < 2; ++j)
            v.limits[i][j] = m_limit_spins[i][j]->GetValue();
    for (size_t i = 0; i < m_method_combos.size(); ++i) {
        // Both arrays are filled with the same i, which keeps a method with its percentage.
        v.methods[i] = EcgSetupSelection(m_method_combos[i]);
        v.percents[i] = m_percent_spins[i]->GetValue();
    }
    return v;
}

// Writes values into the existing controls. List indices pass through EcgSetupSelect, so one that
// does not fit its list ends as item 0.
void CECGcalculationsdialog::SetSetupValues(const CECGSetupValues& v)
{
    EcgSetupSelect(m_data_range_combo, v.data_range);
    m_threshold_sensitivity_spin->SetValue(v.sensitivity);
    m_average_spin->SetValue(v.average);
    EcgSetupSelect(m_average_unit_combo, v.average_in_seconds ? 1 : 0);
    m_qrs_width_spin->SetValue(v.qrs_width);
    m_pre_p_baseline_spin->SetValue(v.pre_p_baseline);
    m_max_pr_spin->SetValue(v.max_pr);
    m_min_rt_spin->SetValue(v.min_rt);
    m_max_rt_spin->SetValue(v.max_rt);
    m_cycle_duration_spin->SetValue(v.cycle_duration);
    EcgSetupSelect(m_qtc_type_combo, v.qtc_type);
    m_st_point_spin->SetValue(v.st_point);
    EcgSetupSelect(m_isoelectric_combo, v.isoelectric);
    m_p_larger_than_r_check->SetValue(v.p_larger_than_r);
    m_inverted_t_check->SetValue(v.inverted_t);
    m_ignore_first_spin->SetValue(v.ignore_first);
    for (size_t i = 0; i < m_method_combos.size(); ++i) {
        // The length of the list depends on the row: method 2 selects Min Value for the begin of
        // Q, but falls back to item 0 for the begin of P.
        EcgSetupSelect(m_method_combos[i], v.methods[i]);
        m_percent_spins[i]->SetValue(v.percents[i]);
    }
}
