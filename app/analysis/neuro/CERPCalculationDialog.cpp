// The event-related potential window: construction, the setup side, the settings record, the
// calculation and the event wiring.
#include "CERPCalculationDialog.h"

#include "AnalysisSetupPages.h"
#include "CDisplayChannel.h"
#include "CFixedChoice.h"
#include "CPlxDocument.h"
#include "CResultsStatistics.h"
#include "CStatusLabelProgress.h"
#include "CZvoBaseChart.h"
#include "CZvoOnlineCalcData.h"
#include "ChannelTitles.h"
#include "SweepSetupColumns.h"
#include "ZvoSaturatingCast.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <map>

// Finds stimulus-locked segments in a recording, averages them per stimulus and measures each
// average, with the controls that set this up. Settings travel from the controls into m_calc_data,
// which the data module reads to fill m_stimuli; each entry there is then averaged into the row of
// m_cycle_values with the same index. The Stimuli list chooses an entry or the averages view, and
// the checks in the Segments list decide which segments an entry averages. Handlers do not draw:
// they set m_raw_data_changed or m_update_graph and leave the redraw to the graph methods.
// Controls must exist before the record is loaded, and settings must be saved before a
// calculation.
wxIMPLEMENT_DYNAMIC_CLASS(CERPCalculationDialog, CCalculationsDialogBase);

// clang-format off
wxBEGIN_EVENT_TABLE(CERPCalculationDialog, CCalculationsDialogBase)
    EVT_COMMAND(CCalculationsDialogBase::ID_XY_CHART, wxEVT_ZVO_CHART_CURSORS_MOVE, CERPCalculationDialog::OnCursorChanged)
    EVT_CHECKLISTBOX(CERPCalculationDialog::ID_SEGMENT_LIST, CERPCalculationDialog::OnERPSegmentsChanged)
    EVT_LISTBOX(CERPCalculationDialog::ID_SEGMENT_LIST, CERPCalculationDialog::OnERPSegmentsChanged)
    EVT_CHOICE(CERPCalculationDialog::ID_BASELINE, CERPCalculationDialog::OnBaselineValueChoiceSelected)
    EVT_CHOICE(CERPCalculationDialog::ID_RESPONSE, CERPCalculationDialog::OnMeasurementTypeComboboxSelected)
    EVT_COMBOBOX(CERPCalculationDialog::ID_ERP_CHANNEL, CERPCalculationDialog::OnErpChComboboxSelected)
    EVT_COMBOBOX(CERPCalculationDialog::ID_REF_CHANNEL, CERPCalculationDialog::OnErpChComboboxSelected)
    EVT_BUTTON(CERPCalculationDialog::ID_CALCULATE, CERPCalculationDialog::OnCalculateButtonClick)
    EVT_MENU(CERPCalculationDialog::ID_VIEW_ERP_GRAPH, CERPCalculationDialog::OnViewERPGraph)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{

    constexpr int ERP_BORDER = 3;
    const wxSize ERP_SPIN(75, -1);
    constexpr int ERP_IGNORE_WIDTH = 125;
    // Limit in msec for the time spins. The two periods run from 0 to 100000, while the baseline
    // and response spans run from -100000 to 100000 because they may begin before the stimulus at
    // t=0.
    constexpr int ERP_PERIOD_MAX = 100000;
    // The value the averaging leaves for "Max" when the response window holds no sample.
    constexpr double ERP_EMPTY_MAXIMUM = -10000000;

    // A stored number into a choice or spin, truncated and held in its range.
    void ErpSetChoice(wxChoice * choice, const std::vector<double>& p, size_t k)
    {
        // A position the record lacks leaves the choice as it is. The count test also keeps
        // std::clamp valid, as an empty choice would give it an upper bound of -1 below the lower
        // bound 0. With three items, a stored 7 selects item 2 and a stored -4 selects item 0.
        if (k < p.size() && choice->GetCount() > 0)
            choice->SetSelection(std::clamp(SaturatingCast<int>(p[k]), 0, int(choice->GetCount()) - 1));
    }

} // namespace

// ---- Construction.

CERPCalculationDialog::CERPCalculationDialog()
{
    // Only members are set here. A dialog built this way has no window and no controls until
    // Create is called.
    Init();
}

// Delegating to the default constructor runs Init first, so the catalogue, titles and cursor
// arrays are ready when Create builds the window. The document is stored before Create as well, so
// code that runs during window creation already finds it.
CERPCalculationDialog::CERPCalculationDialog(wxWindow* parent, CPlxDocument* doc, int id, const wxString& caption,
                                             const wxPoint& pos, const wxSize& size, long style)
    : CERPCalculationDialog()
{
    m_document = doc;
    Create(parent, id, caption, pos, size, style);
}

CERPCalculationDialog::~CERPCalculationDialog() = default;

void CERPCalculationDialog::Init()
{
    UseCatalog(CZvoOnlineCalcData::NUM_ERP_PARAMETERS, CZvoOnlineCalcData::Online_ERP_Long_Labels,
               CZvoOnlineCalcData::Online_ERP_Long_Labels, CZvoOnlineCalcData::ERP_Decimal_Resolution,
               CZvoOnlineCalcData::ERP_Algorithms);
    m_data_name = _("ERP Data");
    m_title_prefix = _("ERP Calculations : ");
    SetAnalysisType(ANALYSIS_TYPE);
    m_show_data_chart = false;
    m_show_sync_button = true;
    // The cursor labels count from "1", while the cursor arrays are indexed from 0: label "1"
    // belongs to m_cursor_samples[0].
    for (int k = 1; k <= CERPGraphData::MAX_CURSORS; ++k)
        m_marker_texts.push_back(wxString::Format(wxT("%d"), k));
    m_marker_y.assign(CERPGraphData::MAX_CURSORS, 0.05f);
    m_marker_x.assign(CERPGraphData::MAX_CURSORS, 0.0f);
    // No cursor has a sample before a graph has been built. Until UpdateERPGraphData passes this
    // array to PlaceDefaultCursors, AverageEntry writes these -1 values into the record.
    m_cursor_samples.fill(-1);
    // Values 1 to 5 of a row are missing when the response window held no sample.
    SetNoValueColumns(1, 5);
}

bool CERPCalculationDialog::Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    return CreateModuleWindow(parent, id, caption, pos, size, style);
}

// ---- The setup side.

void CERPCalculationDialog::CreateSetupPanelControls()
{
    // The order matters: the notebook must exist before its pages, which take it as parent, and
    // AddPagesColumn must have set pages_column before the action row is placed in it. The two
    // lists are added last, so they follow the pages in the horizontal sizer.
    wxPanel* panel = m_setup_panel;
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    panel->SetSizer(columns);

    wxBoxSizer* pages_column = nullptr;
    m_notebook = SweepSetupColumns::AddPagesColumn(panel, columns, ID_PAGES, pages_column);
    m_notebook->AddPage(CreateChannelsPage(m_notebook), _("Channels"));
    m_notebook->AddPage(CreateStimulusPage(m_notebook), _("Stimulus"));
    m_notebook->AddPage(CreateSettingsPage(m_notebook), _("Settings"));
    m_results_text = SweepSetupColumns::AddResultsPage(m_notebook, ID_RESULTS_PAGE);
    m_calculate_button =
        SweepSetupColumns::AddActionRow(panel, pages_column, ID_CALCULATE, _("Calculate"), ID_STATUS, m_status_text);
    m_cycle_list = SweepSetupColumns::AddListColumn(panel, columns, _("Stimuli"), ID_CYCLE_LIST);
    m_segment_list = SweepSetupColumns::AddListColumn(panel, columns, _("Segments"), ID_SEGMENT_LIST);
}

wxWindow* CERPCalculationDialog::CreateChannelsPage(wxWindow* pages)
{
    auto* page = new wxPanel(pages, ID_CHANNELS_PAGE);
    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    page->SetSizer(grid);
    // Read-only, so the user can pick only from the entries FillChannelCombos puts in and cannot
    // type a channel that does not exist. The reference combo below follows the same rule.
    m_channel_combo = new wxComboBox(page, ID_ERP_CHANNEL, wxString(), wxDefaultPosition, wxDefaultSize,
                                     wxArrayString(), wxCB_READONLY);
    grid->Add(m_channel_combo, 0, wxALL, ERP_BORDER);
    grid->Add(AnalysisSetupPages::Label(page, _(" ERP Channel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, ERP_BORDER);
    m_ref_ch_combo = new wxComboBox(page, ID_REF_CHANNEL, wxString(), wxDefaultPosition, wxDefaultSize, wxArrayString(),
                                    wxCB_READONLY);
    grid->Add(m_ref_ch_combo, 0, wxALL, ERP_BORDER);
    grid->Add(AnalysisSetupPages::Label(page, _(" Reference Channel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, ERP_BORDER);
    return page;
}

wxWindow* CERPCalculationDialog::CreateStimulusPage(wxWindow* pages)
{
    wxBoxSizer* column = nullptr;
    wxPanel* page = AnalysisSetupPages::ColumnPage(pages, ID_STIMULUS_PAGE, column);
    // Builds one stimulus box and hands its three controls back through the reference parameters.
    // The ids are derived from first_id: the mode takes it, the mark text the next one and the
    // ignore text the one after. For Stimulus 1 that is 10044, 10045 and 10046, so these enum
    // values must stay consecutive.
    const auto stimulus_box = [&](const wxString& title, int first_id, wxChoice*& mode, wxTextCtrl*& mark,
                                  wxTextCtrl*& ignore) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, page, title);
        column->Add(box, 0, wxEXPAND | wxALL, ERP_BORDER);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        box->Add(row, 0, wxEXPAND | wxALL, ERP_BORDER);
        mode = CFixedChoice::Make(box->GetStaticBox(), first_id,
                                  {_("Mark Begining with"), _("Mark Equals"), _("Block Start")}, wxNOT_FOUND);
        mode->SetSelection(0);
        row->Add(mode, 0, wxALL, ERP_BORDER);
        mark = new wxTextCtrl(box->GetStaticBox(), first_id + 1);
        row->Add(mark, 1, wxALL, ERP_BORDER);
        auto* ignore_row = new wxBoxSizer(wxHORIZONTAL);
        box->Add(ignore_row, 0, wxEXPAND | wxALL, ERP_BORDER);
        ignore_row->Add(
            AnalysisSetupPages::Label(box->GetStaticBox(), _("Ignore segment if it contains a mark begining with:")), 0,
            wxALIGN_CENTER_VERTICAL | wxALL, ERP_BORDER);
        ignore = new wxTextCtrl(box->GetStaticBox(), first_id + 2, wxString(), wxDefaultPosition,
                                wxSize(ERP_IGNORE_WIDTH, -1));
        ignore_row->Add(ignore, 0, wxALL, ERP_BORDER);
    };
    stimulus_box(_("Stimulus 1"), ID_STIM1_MODE, m_stim1_mode_choice, m_stim1_mark_text, m_stim1_ignore_text);
    stimulus_box(_("Stimulus 2"), ID_STIM2_MODE, m_stim2_mode_choice, m_stim2_mark_text, m_stim2_ignore_text);
    return page;
}

wxWindow* CERPCalculationDialog::CreateSettingsPage(wxWindow* pages)
{
    wxBoxSizer* column = nullptr;
    wxPanel* page = AnalysisSetupPages::ColumnPage(pages, ID_SETTINGS_PAGE, column);
    column->Add(
        AnalysisSetupPages::Label(
            page, _("All times are with respect to the onset of the stimulus\n ie. Stimulus occurs at time t=0.")),
        0, wxALL, ERP_BORDER);
    auto* grid = new wxFlexGridSizer(3, 3, 0, 0);
    column->Add(grid, 0, wxALL, ERP_BORDER);
    // Each call fills one row of the three-column grid. The unit label is added even when its text
    // is empty, as for the number of cursors, because a skipped cell would shift everything after
    // it by one column.
    const auto spin_row = [&](const wxString& label, wxSpinCtrl* spin, const wxString& unit) {
        grid->Add(AnalysisSetupPages::Label(page, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, ERP_BORDER);
        grid->Add(spin, 0, wxALL, ERP_BORDER);
        grid->Add(AnalysisSetupPages::Label(page, unit), 0, wxALIGN_CENTER_VERTICAL | wxALL, ERP_BORDER);
    };
    m_pre_period_spin = AnalysisSetupPages::WholeSpin(page, ID_PRE_PERIOD, 0, ERP_PERIOD_MAX, 100, ERP_SPIN);
    spin_row(_("Pre Stimulus Period"), m_pre_period_spin, _("msec"));
    m_post_period_spin = AnalysisSetupPages::WholeSpin(page, ID_POST_PERIOD, 0, ERP_PERIOD_MAX, 1000, ERP_SPIN);
    spin_row(_("Post Stimulus Period"), m_post_period_spin, _("msec"));
    m_num_cursors_spin = AnalysisSetupPages::WholeSpin(page, ID_NUM_CURSORS, 0, CERPGraphData::MAX_CURSORS,
                                                       CERPGraphData::MAX_CURSORS, ERP_SPIN);
    spin_row(_("Number of Cursors"), m_num_cursors_spin, wxString());

    auto* box = new wxStaticBoxSizer(wxVERTICAL, page, _("Measurement"));
    column->Add(box, 0, wxEXPAND | wxALL, ERP_BORDER);
    wxWindow* parent = box->GetStaticBox();
    // Builds a "choice, from, to" row shared by baseline and response. The "to" spin takes from_id
    // + 1, so each pair of enum ids must stay adjacent: 10055 and 10056, 10058 and 10059. With a
    // non-null span, the row's controls after the choice are also collected there so they can be
    // hidden together; the response passes null and always shows its span.
    const auto window_row = [&](const wxString& label, wxChoice* choice, wxSpinCtrlDouble*& from, wxSpinCtrlDouble*& to,
                                int from_id, std::vector<wxWindow*>* span) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        box->Add(row, 0, wxALL, ERP_BORDER);
        row->Add(AnalysisSetupPages::Label(parent, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, ERP_BORDER);
        choice->SetSelection(0);
        row->Add(choice, 0, wxALL, ERP_BORDER);
        from = AnalysisSetupPages::WholeStepSpin(parent, from_id, -ERP_PERIOD_MAX, ERP_PERIOD_MAX, 0, ERP_SPIN);
        to = AnalysisSetupPages::WholeStepSpin(parent, from_id + 1, -ERP_PERIOD_MAX, ERP_PERIOD_MAX, 0, ERP_SPIN);
        // The casts give the braced list a single element type, which the loop needs. The list
        // order is the left-to-right order in the row: "of data from", spin, "msec to", spin,
        // "msec".
        for (wxWindow* w :
             {static_cast<wxWindow*>(AnalysisSetupPages::Label(parent, _("of data from"))),
              static_cast<wxWindow*>(from), static_cast<wxWindow*>(AnalysisSetupPages::Label(parent, _("msec to"))),
              static_cast<wxWindow*>(to), static_cast<wxWindow*>(AnalysisSetupPages::Label(parent, _("msec")))}) {
            row->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxALL, ERP_BORDER);
            if (span)
                span->push_back(w);
        }
    };
    m_baseline_choice =
        CFixedChoice::Make(parent, ID_BASELINE, {_("Zero"), _("Prestimulus Mean"), _("Mean")}, wxNOT_FOUND);
    window_row(_("Baseline: "), m_baseline_choice, m_baseline_from_spin, m_baseline_to_spin, ID_BASELINE_FROM,
               &m_baseline_span_controls);
    m_response_choice =
        CFixedChoice::Make(parent, ID_RESPONSE, {_("Max"), _("Min"), _("Max-Min"), _("Mean")}, wxNOT_FOUND);
    window_row(_("Response: "), m_response_choice, m_response_from_spin, m_response_to_spin, ID_RESPONSE_FROM, nullptr);
    // Has to come after the baseline row, which creates the choice and fills
    // m_baseline_span_controls. The choice starts at item 0, "Zero", so the span starts hidden.
    UpdateBaselineControls();
    return page;
}

void CERPCalculationDialog::UpdateBaselineControls()
{
    // Selection 2 is the third item, "Mean". "Zero" and "Prestimulus Mean" take no span from the
    // user. BASELINE_MEAN must therefore follow the item order given in CreateSettingsPage.
    const bool shown = m_baseline_choice->GetSelection() == BASELINE_MEAN;
    for (wxWindow* w : m_baseline_span_controls)
        w->Show(shown);
    if (wxWindow* page = m_baseline_choice->GetParent())
        page->Layout();
}

// ---- Binding and the settings record.

bool CERPCalculationDialog::UpdateDialogWithData(CPlxDocument* doc)
{
    // Selecting a choice item from code sends no event, so the baseline span is brought in line
    // with the loaded choice by hand. OnChChanged then writes the controls back to the record and
    // looks up the display channels. When binding fails, neither step runs.
    if (!BindAndLoadDocument(doc, ANALYSIS_TYPE))
        return false;
    UpdateBaselineControls();
    OnChChanged();
    return true;
}

void CERPCalculationDialog::FillChannelCombos()
{
    // "No reference" has two codes: -1 in m_ref_ch and in the record, and NO_REFERENCE (1000)
    // among the combo's channels. This converts in one direction and SaveParameterData in the
    // other, so a change to either code must be made in both.
    const std::map<int, wxString> titles = ChannelTitlesOf(m_document);
    FillChannelChoice(*m_channel_combo, titles, false, m_erp_ch);
    FillChannelChoice(*m_ref_ch_combo, titles, true, m_ref_ch < 0 ? NO_REFERENCE : m_ref_ch);
}

void CERPCalculationDialog::LoadParameterData()
{
    // The channels are read before the record is padded. Padding fills with 0, so a record with
    // one channel would otherwise come back with channel 0 as its reference instead of none (-1).
    COfflineCalcData& record = m_calc_data;
    m_erp_ch = record.m_channels.size() > 0 ? record.m_channels[0] : 0;
    m_ref_ch = record.m_channels.size() > 1 ? record.m_channels[1] : -1;
    if (record.m_channels.size() < size_t(NUM_CHANNELS))
        record.m_channels.resize(size_t(NUM_CHANNELS), 0);
    FillChannelCombos();

    // The controls are set from the record as stored, and only afterwards is it padded to
    // NUM_NUMBERS. A choice whose position is absent from a short record thus keeps its current
    // item rather than being forced to item 0.
    const std::vector<double>& p = record.m_parameters;
    ErpSetChoice(m_stim1_mode_choice, p, STIM1_MODE);
    ErpSetChoice(m_stim2_mode_choice, p, STIM2_MODE);
    ErpSetChoice(m_baseline_choice, p, BASELINE_MODE);
    ErpSetChoice(m_response_choice, p, RESPONSE_MODE);
    SweepSetupColumns::SetStored(m_pre_period_spin, p, PRE_PERIOD);
    SweepSetupColumns::SetStored(m_post_period_spin, p, POST_PERIOD);
    SweepSetupColumns::SetStored(m_baseline_from_spin, p, BASELINE_FROM);
    SweepSetupColumns::SetStored(m_baseline_to_spin, p, BASELINE_TO);
    SweepSetupColumns::SetStored(m_response_from_spin, p, RESPONSE_FROM);
    SweepSetupColumns::SetStored(m_response_to_spin, p, RESPONSE_TO);
    SweepSetupColumns::SetStored(m_num_cursors_spin, p, NUM_CURSORS);
    if (record.m_parameters.size() < size_t(NUM_NUMBERS))
        record.m_parameters.resize(size_t(NUM_NUMBERS), 0.0);

    const wxArrayString& texts = record.m_text_parameters;
    // The texts are stored by position only: stimulus 1 mark and ignore, then stimulus 2 mark and
    // ignore. SaveParameterData adds them in this same order, and the two lists must change
    // together.
    wxTextCtrl* fields[NUM_TEXTS] = {m_stim1_mark_text, m_stim1_ignore_text, m_stim2_mark_text, m_stim2_ignore_text};
    // A record with fewer texts leaves the remaining fields untouched. ChangeValue is used
    // because, unlike SetValue, it sends no text event.
    for (size_t k = 0; k < size_t(NUM_TEXTS) && k < texts.size(); ++k)
        fields[k]->ChangeValue(texts[k]);
}

void CERPCalculationDialog::SaveParameterData()
{
    // Copies the controls into the record and refreshes the members derived from them: the
    // channels, the time window and the cursor count. OnChChanged and CalculateERPParameters both
    // begin with it, so what follows them works on the current settings.
    COfflineCalcData& record = m_calc_data;
    m_erp_ch = SelectedChannel(*m_channel_combo);
    if (m_erp_ch == NO_CHANNEL)
        m_erp_ch = 0;
    // The combo's NO_REFERENCE is turned back into -1, which OnChChanged tests with m_ref_ch >= 0
    // before looking up a display channel.
    m_ref_ch = SelectedChannel(*m_ref_ch_combo);
    if (m_ref_ch == NO_REFERENCE)
        m_ref_ch = -1;
    if (record.m_channels.size() < size_t(NUM_CHANNELS))
        record.m_channels.resize(size_t(NUM_CHANNELS), 0);
    record.m_channels[0] = m_erp_ch;
    record.m_channels[1] = m_ref_ch;

    // The vector is only lengthened, never cleared, since this method does not write every
    // position. The cursor samples from FIRST_CURSOR on are put there by AverageEntry and survive
    // a save.
    std::vector<double>& p = record.m_parameters;
    if (p.size() < size_t(NUM_NUMBERS))
        p.resize(size_t(NUM_NUMBERS), 0.0);
    // GetSelection gives -1 when nothing is selected; std::max stores that as item 0.
    p[STIM1_MODE] = std::max(m_stim1_mode_choice->GetSelection(), 0);
    p[STIM2_MODE] = std::max(m_stim2_mode_choice->GetSelection(), 0);
    p[BASELINE_MODE] = std::max(m_baseline_choice->GetSelection(), 0);
    p[RESPONSE_MODE] = std::max(m_response_choice->GetSelection(), 0);
    p[PRE_PERIOD] = m_pre_period_spin->GetValue();
    p[POST_PERIOD] = m_post_period_spin->GetValue();
    p[BASELINE_FROM] = m_baseline_from_spin->GetValue();
    p[BASELINE_TO] = m_baseline_to_spin->GetValue();
    p[RESPONSE_FROM] = m_response_from_spin->GetValue();
    p[RESPONSE_TO] = m_response_to_spin->GetValue();
    p[NUM_CURSORS] = m_num_cursors_spin->GetValue();

    record.m_text_parameters.clear();
    for (wxTextCtrl* field : {m_stim1_mark_text, m_stim1_ignore_text, m_stim2_mark_text, m_stim2_ignore_text})
        record.m_text_parameters.Add(field->GetValue());

    // The pre-stimulus period is entered as a positive length but lies before t=0, hence the sign.
    // The initial periods of 100 and 1000 msec give a window from -100 to 1000.
    m_window_start_ms = -p[PRE_PERIOD];
    m_window_end_ms = p[POST_PERIOD];
    // A record may carry any count: the graph shows 1 to 6 cursors.
    m_num_cursors = std::clamp(SaturatingCast<int>(p[NUM_CURSORS]), 1, CERPGraphData::MAX_CURSORS);
}

// Brings the members that depend on the channel choice up to date. Segments already in m_stimuli
// are not cut again here; a new channel reaches them at the next CalculateERPParameters.
void CERPCalculationDialog::OnChChanged()
{
    SaveParameterData();
    if (!m_document)
        return;
    // Either pointer may be null: the reference when none is chosen, the ERP channel when the
    // document finds no display channel for it. In the latter case the rest is skipped and
    // DrawERPGraph leaves the Y axis without a title.
    m_erp_dspl_ch = m_document->FindDsplChannelByMappedIndex(m_erp_ch);
    m_ref_dspl_ch = m_ref_ch >= 0 ? m_document->FindDsplChannelByMappedIndex(m_ref_ch) : nullptr;
    if (!m_erp_dspl_ch)
        return;
    FixResultAxisDivisions();
    m_trace_points = m_document->GetDisplayWindow().m_num_data_points;
    m_raw_data_changed = true;
}

// ---- The calculation.

double CERPCalculationDialog::SegmentRate() const
{
    // AverageEntry and UpdateERPGraphData both take their rate from here, so the measurements and
    // the curves share one time base. A block speed of 0 or less counts as absent, and the display
    // speed is used instead.
    const float block = m_document ? m_document->DataModule().GetFirstBlockSpeed() : 0.0f;
    return block > 0 ? block : m_document->GetDisplayWindow().m_current_display_speed;
}

void CERPCalculationDialog::CalculateERPParameters()
{
    // Saving comes first because FindERPSegments takes its settings from m_calc_data, not from the
    // controls. The old entries are dropped before the search, so without a document none of them
    // remain.
    SaveParameterData();
    m_stimuli.clear();
    if (m_document) {
        // The progress object lives only inside this block, so it is gone before the label may
        // receive the "No segments" text below.
        CStatusLabelProgress status(m_status_text);
        m_document->DataModule().FindERPSegments(m_calc_data, m_stimuli, &status);
    }
    // Without a segment there is nothing to average: no rows of zeros, but the reason.
    const bool none =
        std::all_of(m_stimuli.begin(), m_stimuli.end(), [](const CERPStimulusData& s) { return s.m_segments.empty(); });
    // std::all_of is true for an empty vector, so a search that found no entries and a missing
    // document end here too. One entry with segments is enough to keep them all: entries with 0
    // and 3 segments both stay and both get a row.
    if (none) {
        m_stimuli.clear();
        m_status_text->SetLabel(_("No segments: no mark begins with the stimulus texts"));
    }
    // ShowCyclesInCurrentGroup reads the Stimuli list and its selection, which
    // CalculateParametersForAllGroups has just rebuilt, so the two calls cannot be swapped.
    CalculateParametersForAllGroups();
    ShowCyclesInCurrentGroup();
    m_update_graph = true;
}

// Expects s to be a valid index into m_stimuli; CalculateParametersForCurrentGroup checks this,
// and CalculateParametersForAllGroups loops within the size.
void CERPCalculationDialog::AverageEntry(size_t s)
{
    std::vector<double>& p = m_calc_data.m_parameters;
    if (p.size() < size_t(NUM_NUMBERS))
        p.resize(size_t(NUM_NUMBERS), 0.0);
    // The cursors take the record positions from 13 on: six of them fill 13 to 18, inside the 20
    // numbers ensured above. A higher MAX_CURSORS would need a larger NUM_NUMBERS too.
    for (size_t k = 0; k < m_cursor_samples.size(); ++k)
        p[FIRST_CURSOR + k] = m_cursor_samples[k];
    // The table grows only if the row does not exist yet, so averaging one entry again leaves the
    // rows of the others alone.
    if (m_cycle_values.size() <= s)
        m_cycle_values.resize(s + 1);
    std::vector<double>& row = m_cycle_values[s];
    m_stimuli[s].CalculateAverageSegment(p, row, SegmentRate());
    // An empty response window leaves its search values behind: those are no values.
    if (CERPStimulusData::IsResponseMissing(row))
        for (size_t k = 1; k <= 5; ++k)
            row[k] = CResultsStatistics::NO_VALUE;
}

void CERPCalculationDialog::CalculateParametersForAllGroups()
{
    // The list is emptied first so that line s belongs to m_stimuli[s], which Check relies on.
    // Three entries give "1", "2", "3" and "Average"; with no entries the list stays empty and has
    // no "Average" line either.
    m_cycle_list->Clear();
    const size_t n = m_stimuli.size();
    m_cycle_values.assign(n, std::vector<double>());
    m_num_cycles = int(n);
    for (size_t s = 0; s < n; ++s) {
        AverageEntry(s);
        m_cycle_list->Append(wxString::Format(wxT("%d"), int(s + 1)));
        m_cycle_list->Check(unsigned(s));
    }
    if (n == 0)
        return;
    m_cycle_list->Append(_("Average"));
    // Selecting from code sends no event, so CalculateERPParameters calls ShowCyclesInCurrentGroup
    // itself to fill the Segments list.
    m_cycle_list->SetSelection(0);
}

void CERPCalculationDialog::CalculateParametersForCurrentGroup(int stimulus)
{
    // A negative or outdated index is ignored and no row changes.
    if (stimulus >= 0 && size_t(stimulus) < m_stimuli.size())
        AverageEntry(size_t(stimulus));
}

void CERPCalculationDialog::ShowCyclesInCurrentGroup()
{
    const int count = int(m_cycle_list->GetCount());
    // An empty list has selection -1, which becomes 0 here. The count 0 then differs from sel + 1,
    // so an empty list takes the entry branch, and the size check there leaves the Segments list
    // blank.
    const int sel = std::max(m_cycle_list->GetSelection(), 0);
    m_segment_list->Clear();
    if (count == sel + 1) {
        for (int k = 1; k <= sel; ++k) {
            m_segment_list->Append(wxString::Format(_("Stim %d"), k));
            m_segment_list->Check(unsigned(k - 1));
        }
        m_average_view = true;
    } else {
        m_average_view = false;
        m_current_stimulus = sel < int(m_stimuli.size()) ? sel : 0;
        if (size_t(m_current_stimulus) < m_stimuli.size()) {
            const CERPStimulusData& entry = m_stimuli[size_t(m_current_stimulus)];
            // One append for all: thousands of segments fill the list at once.
            wxArrayString items;
            items.reserve(entry.m_segments.size());
            for (size_t c = 0; c < entry.m_segments.size(); ++c)
                items.Add(wxString::Format(wxT("%d"), int(c + 1)));
            m_segment_list->Append(items);
            // The checks are restored from m_included, so a choice made earlier for this entry
            // returns when the entry is selected again. Indices outside the list are skipped.
            for (int32_t c : entry.m_included)
                if (c >= 0 && unsigned(c) < m_segment_list->GetCount())
                    m_segment_list->Check(unsigned(c));
            CalculateParametersForCurrentGroup(m_current_stimulus);
        }
        m_graph_view = 0;
    }
    m_raw_data_changed = true;
}

void CERPCalculationDialog::SaveCheckedSegmentsInfo()
{
    // In the averages view the list holds stimuli, not segments, so its checks must not overwrite
    // an entry's m_included; there only the redraw is requested.
    if (!m_average_view && size_t(m_current_stimulus) < m_stimuli.size()) {
        CERPStimulusData& entry = m_stimuli[size_t(m_current_stimulus)];
        // Rebuilt in list order, so m_included is ascending and free of duplicates. Five segments
        // with the second unchecked give 0, 2, 3, 4. OnERPGraphDoubleClicked relies on the
        // position in this vector to turn a curve into a segment.
        entry.m_included.clear();
        for (unsigned c = 0; c < m_segment_list->GetCount(); ++c)
            if (m_segment_list->IsChecked(c))
                entry.m_included.push_back(int32_t(c));
        CalculateParametersForCurrentGroup(m_current_stimulus);
    }
    m_raw_data_changed = true;
}

// ---- Handlers.

void CERPCalculationDialog::OnERPSegmentsChanged(wxCommandEvent&)
{
    // Runs both when a check changes and when only the selected line changes. In the second case
    // the same checks are stored again, and the rebuild is needed because the graph takes the
    // selected line from the list.
    SaveCheckedSegmentsInfo();
    m_raw_data_changed = true;
}

void CERPCalculationDialog::OnBaselineValueChoiceSelected(wxCommandEvent&)
{
    UpdateBaselineControls();
}

// The response choice is stored with the settings and takes effect at the next calculation.
void CERPCalculationDialog::OnMeasurementTypeComboboxSelected(wxCommandEvent&) {}

void CERPCalculationDialog::OnErpChComboboxSelected(wxCommandEvent&)
{
    // Stores the choice and refreshes the display channels for both combos. The averages on show
    // stay those of the previous channels until Calculate is pressed.
    OnChChanged();
}

void CERPCalculationDialog::OnCalculateButtonClick(wxCommandEvent&)
{
    CalculateERPParameters();
}
