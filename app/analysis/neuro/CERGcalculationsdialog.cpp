// The electroretinogram window: construction, the setup side, the settings record and the
// event wiring.
#include "CERGcalculationsdialog.h"

#include "AnalysisSetupPages.h"
#include "CFormRow.h"
#include "CPlxDocument.h"
#include "CZvoOnlineCalcData.h"
#include "SweepSetupColumns.h"
#include "ZvoSaturatingCast.h"

#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <map>

wxIMPLEMENT_DYNAMIC_CLASS(CERGcalculationsdialog, CCalculationsDialogBase);

// clang-format off
wxBEGIN_EVENT_TABLE(CERGcalculationsdialog, CCalculationsDialogBase)
    EVT_SPINCTRL(CERGcalculationsdialog::ID_OP_LOW, CERGcalculationsdialog::OnOpSpinctrlUpdated)
    EVT_SPINCTRL(CERGcalculationsdialog::ID_OP_HIGH, CERGcalculationsdialog::OnOpSpinctrlUpdated)
    EVT_SPINCTRL(CERGcalculationsdialog::ID_OP_MIN_PEAK, CERGcalculationsdialog::OnOpSpinctrlUpdated)
    EVT_NOTEBOOK_PAGE_CHANGED(CERGcalculationsdialog::ID_PAGES, CERGcalculationsdialog::OnPageChanged)
    EVT_BUTTON(CERGcalculationsdialog::ID_UPDATE, CERGcalculationsdialog::OnCalculateButtonClick)
    EVT_COMBOBOX(CERGcalculationsdialog::ID_CHANNEL, CERGcalculationsdialog::OnERGChComboboxSelected)
    EVT_CHECKLISTBOX(CERGcalculationsdialog::ID_SWEEP_LIST, CERGcalculationsdialog::OnERGCyclesChanged)
    EVT_LISTBOX(CERGcalculationsdialog::ID_SWEEP_LIST, CERGcalculationsdialog::OnERGCyclesChanged)
    EVT_SPINCTRL(CERGcalculationsdialog::ID_WATERFALL_OFFSET, CERGcalculationsdialog::OnWaterfallOffsetChanged)
    EVT_MENU(CERGcalculationsdialog::ID_VIEW_OP_GRAPH, CERGcalculationsdialog::OnViewOPGraph)
    EVT_MENU(CERGcalculationsdialog::ID_VIEW_ERG_GRAPH, CERGcalculationsdialog::OnViewERGGraph)
    EVT_MENU(CERGcalculationsdialog::ID_VIEW_LIGHT_AMP_GRAPH, CERGcalculationsdialog::OnViewLightAmpGraph)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{

    constexpr int ERG_BORDER = 3;
    const wxSize ERG_WINDOW_SPIN(60, -1);
    const wxSize ERG_BAND_SPIN(75, -1);
    constexpr int ERG_NOTES_GRID_WIDTH = 400;
    constexpr int ERG_RESULTS_TABLE_HEIGHT = 100;

    using ErgAnalysis = CERGGroupAnalysis;

} // namespace

// ---- Construction.

CERGcalculationsdialog::CERGcalculationsdialog()
{
    Init();
}

CERGcalculationsdialog::CERGcalculationsdialog(wxWindow* parent, CPlxDocument* doc, int id, const wxString& caption,
                                               const wxPoint& pos, const wxSize& size, long style)
    : CERGcalculationsdialog()
{
    m_document = doc;
    Create(parent, id, caption, pos, size, style);
}

CERGcalculationsdialog::~CERGcalculationsdialog() = default;

void CERGcalculationsdialog::Init()
{
    UseCatalog(CZvoOnlineCalcData::NUM_ERG_PARAMETERS, CZvoOnlineCalcData::Online_ERG_Short_Labels,
               CZvoOnlineCalcData::Online_ERG_Short_Labels, CZvoOnlineCalcData::ERG_Decimal_Resolution,
               CZvoOnlineCalcData::ERG_Algorithms, CZvoOnlineCalcData::Online_ERG_Units);
    m_data_name = _("ERG Data");
    m_title_prefix = _("ERG Calculations : ");
    SetAnalysisType(ANALYSIS_TYPE);
    // The setup side holds the results table; the graph pane holds the graph alone.
    m_show_data_chart = false;
    m_hide_results_table = true;
    m_graph_view = VIEW_ERG;
}

bool CERGcalculationsdialog::Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                                    const wxSize& size, long style)
{
    if (!CreateModuleWindow(parent, id, caption, pos, size, style))
        return false;
    m_erg_setup_splitter->SetSashPosition(DEFAULT_SETUP_SASH);
    return true;
}

// ---- The setup side.

void CERGcalculationsdialog::CreateSetupPanelControls()
{
    auto* fill = new wxBoxSizer(wxVERTICAL);
    m_setup_panel->SetSizer(fill);
    m_erg_setup_splitter = new wxSplitterWindow(m_setup_panel, ID_ERG_SETUP_SPLITTER, wxDefaultPosition, wxDefaultSize,
                                                wxSP_3D | wxSP_LIVE_UPDATE | wxNO_BORDER);
    m_erg_setup_splitter->SetMinimumPaneSize(0);
    fill->Add(m_erg_setup_splitter, 1, wxEXPAND, 0);

    m_erg_setup_panel = new wxPanel(m_erg_setup_splitter, ID_ERG_SETUP_PANEL);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    m_erg_setup_panel->SetSizer(columns);

    wxBoxSizer* pages_column = nullptr;
    m_notebook = SweepSetupColumns::AddPagesColumn(m_erg_setup_panel, columns, ID_PAGES, pages_column);
    CreateErgPage(m_notebook);
    CreateOpPage(m_notebook);
    m_results_text = SweepSetupColumns::AddResultsPage(m_notebook, ID_RESULTS_PAGE);
    SweepSetupColumns::AddActionRow(m_erg_setup_panel, pages_column, ID_UPDATE, _("Update"), ID_STATUS, m_status_text);
    m_cycle_list = SweepSetupColumns::AddListColumn(m_erg_setup_panel, columns, _("Group"), ID_CYCLE_LIST);
    m_sweep_list = SweepSetupColumns::AddListColumn(m_erg_setup_panel, columns, _("Sweeps in Group"), ID_SWEEP_LIST,
                                                    &m_sweep_list_label);

    m_results_table = new wxGrid(m_erg_setup_splitter, ID_RESULTS_TABLE, wxDefaultPosition,
                                 wxSize(-1, ERG_RESULTS_TABLE_HEIGHT), wxBORDER_SUNKEN);
    m_results_table->CreateGrid(1, 1);
    m_erg_setup_splitter->SplitHorizontally(m_erg_setup_panel, m_results_table, DEFAULT_SETUP_SASH);
}

void CERGcalculationsdialog::CreateErgPage(wxWindow* pages)
{
    wxBoxSizer* column = nullptr;
    wxScrolledWindow* page = AnalysisSetupPages::ScrolledPage(pages, ID_ERG_PAGE, column,
                                                              wxHSCROLL | wxVSCROLL | wxBORDER_SUNKEN, wxDefaultSize);
    CFormRow channel_row(page, column, wxALL, ERG_BORDER, ERG_BORDER);
    m_channel_label = channel_row.AddLabel(_("ERG Channel"));
    m_channel_combo = channel_row.Add(new wxComboBox(page, ID_CHANNEL, wxString(), wxDefaultPosition, wxDefaultSize,
                                                     wxArrayString(), wxCB_DROPDOWN | wxCB_READONLY));

    auto* grid = new wxFlexGridSizer(5, 0, 0);
    column->Add(grid, 0, wxALL, ERG_BORDER);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    auto window_row = [&](const wxString& label, wxSpinCtrl*& start, int start_id, wxSpinCtrl*& end, int end_id,
                          int min, int start_value, int end_value) {
        start = AnalysisSetupPages::WholeSpin(page, start_id, min, 10000, start_value, ERG_WINDOW_SPIN);
        end = AnalysisSetupPages::WholeSpin(page, end_id, min, 10000, end_value, ERG_WINDOW_SPIN);
        grid->Add(AnalysisSetupPages::Label(page, label), 0, centred, ERG_BORDER);
        grid->Add(start, 0, centred, ERG_BORDER);
        grid->Add(AnalysisSetupPages::Label(page, _("msec and")), 0, centred, ERG_BORDER);
        grid->Add(end, 0, centred, ERG_BORDER);
        grid->Add(AnalysisSetupPages::Label(page, _("msec")), 0, centred, ERG_BORDER);
    };
    window_row(_("Peak A between"), m_peak_a_start_spin, ID_PEAK_A_START, m_peak_a_end_spin, ID_PEAK_A_END, 1, 10, 40);
    window_row(_("Peak B between"), m_peak_b_start_spin, ID_PEAK_B_START, m_peak_b_end_spin, ID_PEAK_B_END, 1, 60, 100);
    window_row(_("Baseline between"), m_baseline_start_spin, ID_BASELINE_START, m_baseline_end_spin, ID_BASELINE_END, 0,
               0, 10);
    m_erg_offset_spin =
        AnalysisSetupPages::WholeSpin(page, ID_WATERFALL_OFFSET, 0, 10000, DEFAULT_WATERFALL_OFFSET, ERG_WINDOW_SPIN);
    grid->Add(AnalysisSetupPages::Label(page, _("Offset WaterFall Graphs by")), 0, centred, ERG_BORDER);
    grid->Add(m_erg_offset_spin, 0, centred, ERG_BORDER);
    grid->Add(AnalysisSetupPages::Label(page, _("uV")), 0, centred, ERG_BORDER);

    m_notes_grid = new wxGrid(page, ID_NOTES_GRID, wxDefaultPosition, wxSize(ERG_NOTES_GRID_WIDTH, -1));
    m_notes_grid->CreateGrid(0, 1);
    m_notes_grid->SetCornerLabelValue(_("Group"));
    m_notes_grid->SetColLabelValue(0, _("Notes"));
    column->Add(m_notes_grid, 1, wxEXPAND | wxALL, ERG_BORDER);
    page->FitInside();
    m_notebook->AddPage(page, _("ERG"));
}

void CERGcalculationsdialog::CreateOpPage(wxWindow* pages)
{
    wxBoxSizer* column = nullptr;
    m_op_page = AnalysisSetupPages::ColumnPage(pages, ID_OP_PAGE, column);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    column->Add(AnalysisSetupPages::Label(m_op_page, _("Bandpass Filter between")), 0, wxALL, ERG_BORDER);
    auto* band = new wxFlexGridSizer(3, 0, 0);
    column->Add(band, 0, wxALL, ERG_BORDER);
    band->Add(AnalysisSetupPages::Label(m_op_page, _("Low (Hz)")), 0, centred, ERG_BORDER);
    band->Add(AnalysisSetupPages::Label(m_op_page, _("-")), 0, centred, ERG_BORDER);
    band->Add(AnalysisSetupPages::Label(m_op_page, _("High (Hz)")), 0, centred, ERG_BORDER);
    m_op_low_spin = AnalysisSetupPages::WholeSpin(m_op_page, ID_OP_LOW, 0, 1000, 75, ERG_BAND_SPIN);
    m_op_high_spin = AnalysisSetupPages::WholeSpin(m_op_page, ID_OP_HIGH, 0, 10000, 300, ERG_BAND_SPIN);
    band->Add(m_op_low_spin, 0, centred, ERG_BORDER);
    band->Add(AnalysisSetupPages::Label(m_op_page, _("-")), 0, centred, ERG_BORDER);
    band->Add(m_op_high_spin, 0, centred, ERG_BORDER);

    CFormRow peak_row(m_op_page, column, wxALL, ERG_BORDER, ERG_BORDER);
    m_op_min_peak_spin = AnalysisSetupPages::WholeSpin(m_op_page, ID_OP_MIN_PEAK, 1, 100, DEFAULT_MIN_PEAK_PERCENT,
                                                       ERG_WINDOW_SPIN, wxSP_ARROW_KEYS, wxT("m_op_min_peak_spinctrl"));
    peak_row.AddLabel(_("Minimum Peak Amplitude ="));
    peak_row.Add(m_op_min_peak_spin);
    peak_row.AddLabel(_("% of Highest Peak"));

    CFormRow offset_row(m_op_page, column, wxALL, ERG_BORDER, ERG_BORDER);
    m_op_offset_spin = AnalysisSetupPages::WholeSpin(m_op_page, ID_WATERFALL_OFFSET, 0, 10000, DEFAULT_WATERFALL_OFFSET,
                                                     ERG_WINDOW_SPIN);
    offset_row.AddLabel(_("Offset WaterFall Graphs by"));
    offset_row.Add(m_op_offset_spin);
    offset_row.AddLabel(_("uV"));
    m_notebook->AddPage(m_op_page, _("OP"));
}

// ---- The settings record.

bool CERGcalculationsdialog::UpdateDialogWithData(CPlxDocument* doc)
{
    if (!doc)
        return false;
    BindModuleDocument(doc, ANALYSIS_TYPE);
    // Restoring the controls runs the channel change, which saves the controls while no
    // sweep exists yet: the stored selections are put back afterwards.
    const std::vector<bool> sweeps = m_calc_data.m_sweep_selection;
    const std::vector<bool> groups = m_calc_data.m_group_selection;
    LoadParameterData();
    m_calc_data.m_sweep_selection = sweeps;
    m_calc_data.m_group_selection = groups;
    CalculateERGParameters(true);
    return true;
}

int CERGcalculationsdialog::SelectedChannel() const
{
    const int channel = CCalculationsDialogBase::SelectedChannel(*m_channel_combo);
    return channel == NO_CHANNEL ? 0 : channel;
}

void CERGcalculationsdialog::SaveParameterData()
{
    if (m_notes_grid->IsCellEditControlEnabled()) {
        m_notes_grid->SaveEditControlValue();
        m_notes_grid->DisableCellEditControl();
    }
    COfflineCalcData& record = m_calc_data;
    record.m_channels.resize(1, 0);
    record.m_parameters.resize(ErgAnalysis::NUM_SETTINGS, 0.0);
    record.m_channels[0] = SelectedChannel();

    record.m_sweep_selection.clear();
    for (const CERGClassifierData& sweep : m_analysis.m_sweep_records)
        record.m_sweep_selection.push_back(sweep.included);
    m_num_groups = std::max(0, int(m_cycle_list->GetCount()) - 1);
    record.m_group_selection.assign(size_t(m_num_groups), false);
    for (int i = 0; i < m_num_groups; ++i)
        record.m_group_selection[size_t(i)] = m_cycle_list->IsChecked(unsigned(i));

    std::vector<double>& p = record.m_parameters;
    p[ErgAnalysis::ERG_PEAK_A_START] = m_peak_a_start_spin->GetValue();
    p[ErgAnalysis::ERG_PEAK_A_END] = m_peak_a_end_spin->GetValue();
    p[ErgAnalysis::ERG_PEAK_B_START] = m_peak_b_start_spin->GetValue();
    p[ErgAnalysis::ERG_PEAK_B_END] = m_peak_b_end_spin->GetValue();
    p[ErgAnalysis::ERG_BASELINE_START] = m_baseline_start_spin->GetValue();
    p[ErgAnalysis::ERG_BASELINE_END] = m_baseline_end_spin->GetValue();
    double low = m_op_low_spin->GetValue();
    double high = m_op_high_spin->GetValue();
    if (ErgAnalysis::RepairBand(low, high)) {
        m_op_low_spin->SetValue(int(low));
        m_op_high_spin->SetValue(int(high));
    }
    p[ErgAnalysis::ERG_OP_LOW_HZ] = low;
    p[ErgAnalysis::ERG_OP_HIGH_HZ] = high;
    p[ErgAnalysis::ERG_OP_MIN_PEAK_PERCENT] = m_op_min_peak_spin->GetValue();
    const int width = m_setup_splitter->GetSize().GetWidth();
    if (width > 0)
        p[ErgAnalysis::ERG_MAIN_SASH_RATIO] = double(m_setup_splitter->GetSashPosition()) / double(width);
    p[ErgAnalysis::ERG_SETUP_SASH_POSITION] = m_erg_setup_splitter->GetSashPosition();
    m_erg_waterfall_offset = m_erg_offset_spin->GetValue();
    m_op_waterfall_offset = m_op_offset_spin->GetValue();
    p[ErgAnalysis::ERG_WATERFALL_OFFSET] = m_erg_waterfall_offset;
    p[ErgAnalysis::ERG_OP_WATERFALL_OFFSET] = m_op_waterfall_offset;

    wxArrayString& notes = record.m_text_parameters;
    while (notes.size() < size_t(m_num_groups))
        notes.Add(wxString());
    for (int i = 0; i < m_num_groups && i < m_notes_grid->GetNumberRows(); ++i)
        notes[size_t(i)] = m_notes_grid->GetCellValue(i, 0);
    m_analysis.m_settings = ErgAnalysis::Settings::FromParameters(p);
}

void CERGcalculationsdialog::LoadParameterData()
{
    LoadFirstChannel(*m_channel_combo);
    const COfflineCalcData& record = m_calc_data;
    const bool one_channel = m_channel_combo->GetCount() == 1;
    m_channel_label->Show(!one_channel);
    m_channel_combo->Show(!one_channel);

    const std::vector<double>& p = record.m_parameters;
    SweepSetupColumns::SetStored(m_peak_a_start_spin, p, ErgAnalysis::ERG_PEAK_A_START);
    SweepSetupColumns::SetStored(m_peak_a_end_spin, p, ErgAnalysis::ERG_PEAK_A_END);
    SweepSetupColumns::SetStored(m_peak_b_start_spin, p, ErgAnalysis::ERG_PEAK_B_START);
    SweepSetupColumns::SetStored(m_peak_b_end_spin, p, ErgAnalysis::ERG_PEAK_B_END);
    SweepSetupColumns::SetStored(m_baseline_start_spin, p, ErgAnalysis::ERG_BASELINE_START);
    SweepSetupColumns::SetStored(m_baseline_end_spin, p, ErgAnalysis::ERG_BASELINE_END);
    SweepSetupColumns::SetStored(m_op_low_spin, p, ErgAnalysis::ERG_OP_LOW_HZ);
    SweepSetupColumns::SetStored(m_op_high_spin, p, ErgAnalysis::ERG_OP_HIGH_HZ);
    if (p.size() > size_t(ErgAnalysis::ERG_OP_MIN_PEAK_PERCENT))
        SweepSetupColumns::SetStored(m_op_min_peak_spin, p, ErgAnalysis::ERG_OP_MIN_PEAK_PERCENT);
    else
        m_op_min_peak_spin->SetValue(DEFAULT_MIN_PEAK_PERCENT);

    if (p.size() > size_t(ErgAnalysis::ERG_MAIN_SASH_RATIO) && std::isfinite(p[ErgAnalysis::ERG_MAIN_SASH_RATIO])) {
        const double ratio = std::clamp(p[ErgAnalysis::ERG_MAIN_SASH_RATIO], 0.0, 1.0);
        m_setup_splitter->SetSashPosition(SaturatingCast<int>(ratio * m_setup_splitter->GetSize().GetWidth()));
        m_setup_splitter->SetSashGravity(0.5);
    }
    if (p.size() > size_t(ErgAnalysis::ERG_SETUP_SASH_POSITION))
        m_erg_setup_splitter->SetSashPosition(
            std::max(0, SaturatingCast<int>(p[ErgAnalysis::ERG_SETUP_SASH_POSITION])));
    if (p.size() > size_t(ErgAnalysis::ERG_WATERFALL_OFFSET))
        m_erg_waterfall_offset = SaturatingCast<int>(p[ErgAnalysis::ERG_WATERFALL_OFFSET]);
    if (p.size() > size_t(ErgAnalysis::ERG_OP_WATERFALL_OFFSET))
        m_op_waterfall_offset = SaturatingCast<int>(p[ErgAnalysis::ERG_OP_WATERFALL_OFFSET]);
    m_erg_offset_spin->SetValue(
        std::clamp(m_erg_waterfall_offset, m_erg_offset_spin->GetMin(), m_erg_offset_spin->GetMax()));
    m_op_offset_spin->SetValue(
        std::clamp(m_op_waterfall_offset, m_op_offset_spin->GetMin(), m_op_offset_spin->GetMax()));

    const wxArrayString& notes = record.m_text_parameters;
    for (int j = 0; j < m_notes_grid->GetNumberRows() && size_t(j) < notes.size(); ++j)
        m_notes_grid->SetCellValue(j, 0, notes[size_t(j)]);
    FollowPage();
    OnChChanged();
}

int CERGcalculationsdialog::PageView(bool waterfall) const
{
    const bool op = m_notebook->GetSelection() == OP_PAGE;
    if (waterfall)
        return op ? VIEW_OP_WATERFALL : VIEW_ERG_WATERFALL;
    return op ? VIEW_OP : VIEW_ERG;
}

void CERGcalculationsdialog::FollowPage()
{
    m_graph_view = PageView(false);
    OnUpdateTableColumns();
    m_autosize_count = 1;
    RefreshTable();
    m_raw_data_changed = true;
    m_update_graph = true;
}

void CERGcalculationsdialog::SaveCheckedSweepsInfo()
{
    if (m_waterfall_mode)
        return;
    std::vector<CERGClassifierData>& records = m_analysis.m_sweep_records;
    const size_t rows = std::min(size_t(m_sweep_list->GetCount()), m_shown_sweep_rows.size());
    for (size_t k = 0; k < rows; ++k) {
        const int record = m_shown_sweep_rows[k];
        if (record >= 0 && size_t(record) < records.size())
            records[size_t(record)].included = m_sweep_list->IsChecked(unsigned(k));
    }
}

// ---- Handlers.

void CERGcalculationsdialog::OnOpSpinctrlUpdated(wxSpinEvent&)
{
    SaveParameterData();
    CalculateParametersForAllGroups();
    m_update_graph = true;
}

void CERGcalculationsdialog::OnPageChanged(wxBookCtrlEvent&)
{
    FollowPage();
}

void CERGcalculationsdialog::OnCalculateButtonClick(wxCommandEvent&)
{
    SaveParameterData();
    CalculateERGParameters(false);
}

void CERGcalculationsdialog::OnERGChComboboxSelected(wxCommandEvent&)
{
    OnChChanged();
}

void CERGcalculationsdialog::OnERGCyclesChanged(wxCommandEvent&)
{
    SaveCheckedSweepsInfo();
    m_raw_data_changed = true;
}

void CERGcalculationsdialog::OnWaterfallOffsetChanged(wxSpinEvent&)
{
    m_erg_waterfall_offset = m_erg_offset_spin->GetValue();
    m_op_waterfall_offset = m_op_offset_spin->GetValue();
    m_raw_data_changed = true;
}

void CERGcalculationsdialog::OnViewERGGraph(wxCommandEvent&)
{
    m_graph_view = m_waterfall_mode ? VIEW_ERG_WATERFALL : VIEW_ERG;
    m_update_graph = true;
}

void CERGcalculationsdialog::OnViewOPGraph(wxCommandEvent&)
{
    if (m_waterfall_mode) {
        m_graph_view = VIEW_OP_WATERFALL;
        m_waterfall_y_autoscale = true;
    } else {
        m_graph_view = VIEW_OP;
    }
    m_update_graph = true;
}

void CERGcalculationsdialog::OnViewLightAmpGraph(wxCommandEvent&)
{
    m_graph_view = VIEW_LIGHT_AMP;
}
