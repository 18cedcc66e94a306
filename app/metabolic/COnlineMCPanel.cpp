/*
 * Builds and refreshes a panel with a control column on the left and an optional online graph on
 * the right. Construction has two steps: Init sets the plain state, then Create makes the windows.
 * UpdateFnGrid chooses which calculated outputs get a grid row, so it has to run before
 * UpdateMetabolicMCValues has cells to fill. That method takes the latest row of the calculation,
 * writes the cells and, when a period completed, has DrawOnlineGraph plot the stored rows.
 * SetGraphsize, DrawGraphAxis and DrawOnlineGraph all work from m_graph_setup, whose Y axes decide
 * whether there is a graph and what it plots.
 */
#include "COnlineMCPanel.h"

#include "CAxisPanel.h"
#include "CDisplayScaling.h"
#include "CHtmlMsgDialog.h"
#include "CMultiYAxisPanel.h"
#include "CAntTrainerChannel.h"
#include "COnlineMCDisplayMath.h"
#include "CPlxDocument.h"
#include "CSheetGrid.h"
#include "CTraceLog.h"
#include "CRecordingWindowMCHost.h"
#include "CXYDataChart.h"
#include "CZvoOnlineCalcData.h"
#include "ZvoDataModuleEvents.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/timer.h>

namespace mc_panel_pictures {
#include "pictures/help_16.xpm"
#include "pictures/mc_analysis_64.xpm"
#include "pictures/play_22.xpm"
#include "pictures/record_64.xpm"
#include "pictures/recovery_64.xpm"
} // namespace mc_panel_pictures

namespace {

// The panel's fonts: the Swiss family at a nominal size scaled by the display.
wxFont PanelFont(const wxWindow* window, int nominal, wxFontWeight weight)
{
    // The scaling is read from the given window, so that window has to exist; CreateControls meets
    // this because Create makes the panel first.
    return wxFont(COnlineMCDisplayMath::ScaledFontSize(nominal, CDisplayScaling::Of(window)), wxFONTFAMILY_SWISS,
                  wxFONTSTYLE_NORMAL, weight, false);
}

} // namespace

// wxWidgets makes objects of a dynamic class with the default constructor, which opens no window;
// such a panel still needs Create, and SetDocument for its data.
wxIMPLEMENT_DYNAMIC_CLASS(COnlineMCPanel, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(COnlineMCPanel, wxPanel)
    EVT_BUTTON(COnlineMCPanel::ID_RECOVERY_BUTTON, COnlineMCPanel::OnRecovery)
    EVT_TIMER(COnlineMCPanel::ID_TIMER, COnlineMCPanel::OnTimer)
    EVT_BUTTON(COnlineMCPanel::ID_CAL_FLOW_BUTTON, COnlineMCPanel::OnButtonCalFlowClick)
    EVT_BUTTON(COnlineMCPanel::ID_CAL_GAS_BUTTON, COnlineMCPanel::OnButtonCalGasClick)
    EVT_BUTTON(COnlineMCPanel::ID_EQUIPMENT_HELP_BUTTON, COnlineMCPanel::OnInitialEquipmentSetup)
    EVT_BUTTON(COnlineMCPanel::ID_PROTOCOL_START, COnlineMCPanel::OnProtocolStart)
    EVT_CHOICE(COnlineMCPanel::ID_PROTOCOL_CHOICE, COnlineMCPanel::OnProtocolChoiceSelected)
    EVT_BUTTON(COnlineMCPanel::ID_SETUP_BUTTON, COnlineMCPanel::OnButtonSetupClick)
wxEND_EVENT_TABLE()
    // clang-format on

    COnlineMCPanel::COnlineMCPanel()
{
    Init();
}

COnlineMCPanel::COnlineMCPanel(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style)
{
    // Init does not touch m_document, so the document survives a later Init; it is set before
    // Create so that it is already known while the controls are built.
    Init();
    m_document = document;
    Create(parent, id, pos, size, style);
}

bool COnlineMCPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    wxPanel::Create(parent, id, pos, size, style, wxT("panel"));
    // The controls take the panel as parent and read its display scaling, so they can be made only
    // after wxPanel::Create.
    CreateControls();
    Centre();
    return true;
}

// Sets state only and makes no window. The timer and dialog pointers are overwritten without
// deleting what they point to, so this belongs before any of them is made.
void COnlineMCPanel::Init()
{
    m_graph_setup = COnlineMCGraphSetupData();
    m_treadmill_found = false;
    m_lode_found = false;
    m_ant_bike_found = false;
    m_monark_found = false;
    m_ant_trainer_index = -1;
    m_online_data = nullptr;
    m_show_graph = false;
    m_protocol_index = 0;
    m_protocols = nullptr;
    m_has_gas_analyser = false;
    m_equipment_mode = -1;
    m_device_model = 0;
    // Selects the record that OnlineData fetches from the document's data module.
    m_online_index = CZvoOnlineCalcData::TYPE_MIXING_CHAMBER;
    m_grid_rows = 0;
    m_last_period = 0;
    // 0 lies outside the wizard and countdown states, so no sequence is running.
    m_wizard_state = 0;
    m_timer = nullptr;
    m_progress_dialog = nullptr;
    m_progress_ticks = 0;
    m_html_dialog = nullptr;
    m_protocol = nullptr;
    m_stage_index = -1;
    m_stage_end_time = 0;
    m_cal_seconds = 20;
    m_run_kind = 0;
    m_stopwatch.Start();
}

// The timer and the two dialogs go first, while the windows they report to still stand.
// The trainer's channel closes with m_trainer; the stick stays with the ANT+ devices that
// still use it.
COnlineMCPanel::~COnlineMCPanel()
{
    delete m_timer;
    m_timer = nullptr;
    delete m_progress_dialog;
    m_progress_dialog = nullptr;
    delete m_html_dialog;
    m_html_dialog = nullptr;
    m_trainer.reset();
}

// The recording window's host is made at the first use, so a host given by SetHost before that is
// the one used from the start. The returned reference is good until the next SetHost, which
// destroys the old host.
COnlineMCPanelHost& COnlineMCPanel::Host()
{
    if (!m_host)
        m_host = std::make_unique<CRecordingWindowMCHost>(*this);
    return *m_host;
}

void COnlineMCPanel::SetHost(std::unique_ptr<COnlineMCPanelHost> host)
{
    // Passing null drops the present host, and the next call of Host makes the recording window's
    // one again.
    m_host = std::move(host);
}

// With a document the pointer is fetched anew at each call, so it follows a change of
// m_online_index or of the document. Without one the pointer kept from before is returned, which
// is null after Init. The record belongs to the data module and is not deleted here.
CZvoOnlineCalcData* COnlineMCPanel::OnlineData()
{
    if (m_document)
        m_online_data = &m_document->DataModule().GetOnlineData(m_online_index);
    return m_online_data;
}

// No picture is looked up by name: any name gives the null bitmap. The buttons take their pictures
// from the XPM arrays included above.
wxBitmap COnlineMCPanel::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon COnlineMCPanel::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

void COnlineMCPanel::CreateControls()
{
    const wxFont font_a = PanelFont(this, 14, wxFONTWEIGHT_NORMAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);

    auto* column = new wxPanel(this, ID_CONTROL_COLUMN, wxDefaultPosition, wxSize(300, -1), wxTAB_TRAVERSAL);
    top->Add(column, 0, wxEXPAND | wxALL, 0);
    auto* column_sizer = new wxBoxSizer(wxVERTICAL);
    column->SetSizer(column_sizer);

    // The buttons pane, the stage pane and the status text share this row. A sizer gives hidden
    // windows no space, so hiding and showing them, followed by a layout, switches the row between
    // its views.
    auto* head = new wxBoxSizer(wxHORIZONTAL);
    column_sizer->Add(head, 0, wxEXPAND | wxALL, 0);
    CreateButtonsPane(column, head);
    CreateStagePane(column, head);
    m_status_text = new wxStaticText(column, ID_STATUS_TEXT, _("Current Time:"));
    m_status_text->SetFont(PanelFont(this, 24, wxFONTWEIGHT_BOLD));
    head->Add(m_status_text, 1, wxEXPAND | wxALL, 0);
    m_status_text->Hide();

    auto* mark_row = new wxBoxSizer(wxHORIZONTAL);
    column_sizer->Add(mark_row, 0, wxEXPAND | wxALL, 0);
    auto* mark = new wxButton(column, ID_MARK_BUTTON, _("Mark"));
    mark->SetFont(font_a);
    mark_row->Add(mark, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 2);
    // wxTE_PROCESS_ENTER makes the Enter key in the box raise its own event instead of going to
    // the dialog navigation. The list starts empty.
    m_mark_combo = new wxComboBox(column, ID_MARK_COMBO, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                  wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
    m_mark_combo->SetFont(font_a);
    mark_row->Add(m_mark_combo, 1, wxALIGN_CENTER_VERTICAL, 2);

    auto* lactate_row = new wxBoxSizer(wxHORIZONTAL);
    column_sizer->Add(lactate_row, 0, wxALL, 5);
    auto* lactate = new wxButton(column, ID_ADD_LACTATE_BUTTON, _("Add Lactate"));
    lactate->SetFont(font_a);
    lactate_row->Add(lactate, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 2);
    // The range is 0 to 500 and the arrows step by 1, so finer values are typed: from 4.25 one
    // click up gives 5.25.
    m_lactate_value = new wxSpinCtrlDouble(column, ID_LACTATE_VALUE, wxT("0"), wxDefaultPosition, wxSize(60, -1),
                                           wxSP_ARROW_KEYS, 0, 500, 0, 1);
    // Lactate is read to a hundredth of a mmol/L.
    m_lactate_value->SetDigits(2);
    lactate_row->Add(m_lactate_value, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* unit = new wxStaticText(column, wxID_STATIC, _("mmol/L"));
    unit->SetFont(font_a);
    lactate_row->Add(unit, 0, wxALIGN_CENTER_VERTICAL, 5);

    m_values_grid =
        new CSheetGrid(column, ID_VALUES_GRID, wxDefaultPosition, wxSize(-1, 275), wxBORDER_NONE, wxT("wxSheet"));
    // One column and no rows yet; UpdateFnGrid makes the rows once the shown outputs are known.
    m_values_grid->CreateSheet(0, 1);
    // Without scroll bars a row beyond the grid's height could not be reached, which is why
    // UpdateFnGrid fits the row font to the height and the number of rows.
    m_values_grid->HideScrollBars();
    m_values_grid->EnableEditing(false);
    column_sizer->Add(m_values_grid, 1, wxEXPAND | wxALL, 0);

    auto* record_row = new wxBoxSizer(wxHORIZONTAL);
    column_sizer->Add(record_row, 0, wxEXPAND | wxTOP, 0);
    m_record_button = new wxBitmapButton(column, ID_RECORD_BUTTON, wxBitmap(mc_panel_pictures::RECORD_64_xpm),
                                         wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    record_row->Add(m_record_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    m_recovery_button = new wxBitmapButton(column, ID_RECOVERY_BUTTON, wxBitmap(mc_panel_pictures::recovery_64_xpm),
                                           wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    record_row->Add(m_recovery_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    m_recovery_button->Hide();
    // A stretching spacer: it takes the spare width and keeps the analysis button at the right
    // edge.
    record_row->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    record_row->Add(new wxBitmapButton(column, ID_MC_ANALYSIS_BUTTON, wxBitmap(mc_panel_pictures::mc_analysis_xpm),
                                       wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW),
                    0, wxALIGN_CENTER_VERTICAL | wxALL, 0);

    CreateGraphPane(top);
    // Init cleared m_show_graph, so a new panel starts with the graph pane hidden until
    // SetGraphsize finds a Y axis in the set-up.
    m_graph_panel->Show(m_show_graph);
    // The chart is linked to the axis panels here because CreateGraphPane has made all three by
    // now. The single Y axis stays null, as the stacked axes take its place.
    m_graph->m_x_axis_panel = m_time_axis_panel;
    m_graph->m_y_axis_panel = nullptr;
    m_graph->m_multi_y_axis_panel = m_y_axis_panel;
    m_graph->SetNumCursors(0, true, 1, false);
    if (m_show_graph)
        DrawGraphAxis();
}

// Everything in this pane is a child of m_buttons_panel, so hiding that one window removes the
// set-up controls together.
void COnlineMCPanel::CreateButtonsPane(wxWindow* column, wxSizer* sizer)
{
    const wxFont font_a = PanelFont(this, 14, wxFONTWEIGHT_NORMAL);
    m_buttons_panel = new wxPanel(column, ID_BUTTONS_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    sizer->Add(m_buttons_panel, 1, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    m_buttons_panel->SetSizer(buttons);

    auto* setup_row = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(setup_row, 0, wxEXPAND | wxALL, 0);
    m_setup_button = new wxButton(m_buttons_panel, ID_SETUP_BUTTON, _("Setup"));
    m_setup_button->SetFont(font_a);
    setup_row->Add(m_setup_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    setup_row->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_equipment_help_button =
        new wxBitmapButton(m_buttons_panel, ID_EQUIPMENT_HELP_BUTTON, wxBitmap(mc_panel_pictures::help_xpm),
                           wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    setup_row->Add(m_equipment_help_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* gas = new wxButton(m_buttons_panel, ID_CAL_GAS_BUTTON, _("Calibrate Gas Analyzer"));
    gas->SetFont(font_a);
    buttons->Add(gas, 0, wxALL, 5);
    auto* flow = new wxButton(m_buttons_panel, ID_CAL_FLOW_BUTTON, _("Quick Flow Calibration"));
    flow->SetFont(font_a);
    buttons->Add(flow, 0, wxALL, 5);

    auto* protocol_row = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(protocol_row, 0, wxEXPAND | wxALL, 0);
    auto* protocol = new wxStaticText(m_buttons_panel, wxID_STATIC, _("Protocol"));
    protocol->SetFont(font_a);
    protocol_row->Add(protocol, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Made without entries; the protocols are filled in later.
    m_protocol_choice = new wxChoice(m_buttons_panel, ID_PROTOCOL_CHOICE, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                     0, wxDefaultValidator, wxT("m_protocol_choice"));
    protocol_row->Add(m_protocol_choice, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    protocol_row->Add(new wxBitmapButton(m_buttons_panel, ID_PROTOCOL_START, wxBitmap(mc_panel_pictures::play_22_xpm),
                                         wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW),
                      0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// The pane starts hidden, and its children go with it. The texts given here, such as "1.7", "10"
// and "03:00", are only starting labels; the ones that change during a run are kept in members.
void COnlineMCPanel::CreateStagePane(wxWindow* column, wxSizer* sizer)
{
    m_stage_panel = new wxPanel(column, ID_STAGE_PANEL, wxDefaultPosition, wxSize(-1, 140), wxTAB_TRAVERSAL);
    sizer->Add(m_stage_panel, 1, wxEXPAND | wxALL, 0);
    m_stage_panel->Hide();
    auto* stage = new wxBoxSizer(wxHORIZONTAL);
    m_stage_panel->SetSizer(stage);

    auto* texts = new wxBoxSizer(wxVERTICAL);
    stage->Add(texts, 1, wxEXPAND | wxALL, 0);
    m_current_stage_text = new wxStaticText(m_stage_panel, ID_CURRENT_STAGE, _("Current Stage:"));
    m_current_stage_text->SetForegroundColour(*wxBLUE);
    m_current_stage_text->SetFont(PanelFont(this, 16, wxFONTWEIGHT_NORMAL));
    texts->Add(m_current_stage_text, 0, wxEXPAND | wxALL, 2);
    texts->Add(new wxStaticText(m_stage_panel, wxID_STATIC, _("Next Stage:")), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP,
               5);
    // A grid sizer fills row by row, so both captions have to be added before both values for each
    // value to stand under its caption.
    auto* values = new wxFlexGridSizer(2, 2, 0, 0);
    texts->Add(values, 1, wxEXPAND | wxALL, 0);
    const int centred = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL;
    m_param1_caption = new wxStaticText(m_stage_panel, ID_PARAM1_CAPTION, _("Speed"));
    values->Add(m_param1_caption, 0, centred, 2);
    m_param2_caption = new wxStaticText(m_stage_panel, ID_PARAM2_CAPTION, _("Gradient"));
    values->Add(m_param2_caption, 0, centred, 2);
    const wxFont font_c = PanelFont(this, 18, wxFONTWEIGHT_BOLD);
    m_param1_value = new wxStaticText(m_stage_panel, ID_PARAM1_VALUE, wxT("1.7"));
    m_param1_value->SetFont(font_c);
    values->Add(m_param1_value, 0, centred, 2);
    m_param2_value = new wxStaticText(m_stage_panel, ID_PARAM2_VALUE, wxT("10"));
    m_param2_value->SetFont(font_c);
    values->Add(m_param2_value, 0, centred, 2);
    m_equipment_warning = new wxStaticText(m_stage_panel, ID_EQUIPMENT_WARNING, wxString());
    texts->Add(m_equipment_warning, 0, wxEXPAND | wxALL, 5);

    m_stage_time =
        new wxStaticText(m_stage_panel, ID_STAGE_TIME, wxT("03:00"), wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE);
    m_stage_time->SetFont(PanelFont(this, 24, wxFONTWEIGHT_BOLD));
    stage->Add(m_stage_time, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// Two columns side by side: the Y axes above the corner button, and the chart above the time axis.
// The corner button and the time axis are both 50 high and do not stretch, so the Y axes and the
// chart get the same height and their scales line up.
void COnlineMCPanel::CreateGraphPane(wxSizer* sizer)
{
    m_graph_panel = new wxPanel(this, ID_GRAPH_PANEL, wxDefaultPosition, wxSize(300, -1), wxTAB_TRAVERSAL);
    sizer->Add(m_graph_panel, 1, wxEXPAND | wxALL, 0);
    auto* graph = new wxBoxSizer(wxHORIZONTAL);
    m_graph_panel->SetSizer(graph);

    auto* axes = new wxBoxSizer(wxVERTICAL);
    graph->Add(axes, 0, wxEXPAND | wxALL, 0);
    m_y_axis_panel =
        new CMultiYAxisPanel(m_graph_panel, ID_Y_AXIS_PANEL, wxDefaultPosition, wxSize(50, -1), wxTAB_TRAVERSAL);
    axes->Add(m_y_axis_panel, 1, wxALL, 0);
    m_corner_button = new wxBitmapButton(m_graph_panel, ID_CORNER_BUTTON, wxNullBitmap, wxDefaultPosition,
                                         wxSize(50, 50), wxBU_AUTODRAW);
    axes->Add(m_corner_button, 0, wxALL, 0);

    auto* plot = new wxBoxSizer(wxVERTICAL);
    graph->Add(plot, 1, wxEXPAND | wxALL, 0);
    m_graph = new CXYDataChart(m_graph_panel, ID_GRAPH, wxDefaultPosition, wxSize(250, -1), wxTAB_TRAVERSAL,
                               wxEmptyString, 0);
    plot->Add(m_graph, 1, wxEXPAND | wxALL, 0);
    m_time_axis_panel =
        new CAxisPanel(m_graph_panel, ID_TIME_AXIS_PANEL, wxDefaultPosition, wxSize(250, 50), wxTAB_TRAVERSAL);
    plot->Add(m_time_axis_panel, 0, wxEXPAND | wxALL, 0);
}

// ---- The values grid.

void COnlineMCPanel::UpdateFnGrid()
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxT("COnlineMCPanel::UpdateFnGrid entered\n"));
    // Without a calculation the list is empty and the grid is left with no rows.
    // UpdateMetabolicMCValues loops over m_grid_rows and indexes m_grid_outputs, so the two have
    // to change together.
    m_grid_outputs =
        m_online_data ? COnlineMCDisplayMath::GridOutputs(m_online_data->m_values_used) : std::vector<int>();
    m_grid_rows = static_cast<int>(m_grid_outputs.size());
    m_values_grid->CreateSheet(m_grid_rows, 1);
    wxFont row_font = m_values_grid->GetCellFontAnyLevel(0, 0);
    // The point size follows from the grid's present height shared among the rows.
    row_font.SetPointSize(COnlineMCDisplayMath::GridRowFontSize(m_values_grid->GetSize().GetHeight(), m_grid_rows,
                                                                CDisplayScaling::Of(this)));
    m_values_grid->SetColumnLabelHeight(0);
    for (int i = 0; i < m_grid_rows; ++i) {
        m_values_grid->SetRowLabel(i, COnlineMCDisplayMath::RowLabel(m_grid_outputs[static_cast<size_t>(i)]));
        m_values_grid->SetRowFont(i, row_font);
    }
    // The labels and fonts are set by now; measuring earlier would give a width and row heights
    // for the wrong text.
    m_values_grid->SetRowLabelSize(wxGRID_AUTOSIZE);
    m_values_grid->AutoSizeRowsAsMinimum();
    // The values take the width the labels leave in the control column.
    const int width = m_values_grid->GetParent()->GetClientSize().GetWidth();
    // The 2 pixels are a margin, and 40 is the least width. With a column 300 wide, labels of 120
    // leave 300 - 120 - 2 = 178, while labels of 270 would leave 28 and so get 40.
    m_values_grid->SetColSize(0, std::max(40, width - m_values_grid->GetRowLabelSize() - 2));
    DrawGraphAxis();
    Layout();
    Refresh();
}

void COnlineMCPanel::UpdateMetabolicMCValues(const wxString& status)
{
    // Reads the kept pointer and does not fetch it through OnlineData. Without a calculation the
    // status alone changes, and the grid and graph stay as they are.
    if (!m_online_data) {
        m_status_text->SetLabel(status);
        return;
    }
    // Has to come before the reason is asked for, so that a row stored in this call already counts
    // in m_value_rows.size().
    const bool new_period = COnlineMCDisplayMath::TakeRow(*m_online_data, m_latest_row, m_value_rows, m_last_period);
    // Until values come, the status says what they wait for.
    const wxString reason = COnlineMCDisplayMath::EmptyValuesReason(*m_online_data, m_value_rows.size());
    m_status_text->SetLabel(reason.empty() ? status : status + wxT("\n") + reason);
    for (int i = 0; i < m_grid_rows; ++i) {
        // The row number and the output number differ: with m_grid_outputs of {2, 7}, row 1 shows
        // output 7 and takes its decimals from entry 7 of the table.
        const int output = m_grid_outputs[static_cast<size_t>(i)];
        // The doubled percent sign leaves one in the result, so a resolution of 2 gives "%.2f".
        m_value_format = wxString::Format(wxT("%%.%df"), CZvoOnlineCalcData::MC_Decimal_Resolution[output]);
        m_values_grid->SetCellText(i, 0, COnlineMCDisplayMath::CellText(m_latest_row, output));
    }
    // The cells are refreshed on every call, but the event and the graph wait for a completed
    // period.
    if (!new_period)
        return;
    // The event is queued, not handled here, so its handler runs from the event loop after this
    // update; wxWidgets takes ownership of it.
    if (m_online_data->m_export_mode > 0)
        QueueEvent(new wxThreadEvent(wxEVT_ZVO_ON_MCDATA_CHANGED, wxID_ANY));
    DrawOnlineGraph();
}

// ---- The online graph.

void COnlineMCPanel::DrawOnlineGraph()
{
    const size_t a = m_graph_setup.m_yaxes.size();
    // With no axis or no stored row the chart is left as it was, not cleared.
    if (a == 0 || m_value_rows.empty())
        return;
    // A missing calculation or an empty parameter list gives a period of 0, which Capacity
    // receives as it is.
    const double period = m_online_data && !m_online_data->m_params.empty() ? m_online_data->m_params[0] : 0.0;
    // The capacity is worked out from the same m_time_max that scales the time axis, so the number
    // of points fits the range drawn.
    const int capacity = COnlineMCDisplayMath::Capacity(m_graph_setup.m_time_max, period, m_value_rows.size());
    DrawGraphAxis();
    const auto points = COnlineMCDisplayMath::SeriesPoints(m_value_rows, m_graph_setup.m_yaxes, capacity);
    m_series_ptrs.clear();
    m_series_colours.clear();
    m_series_styles.clear();
    // The outer vector gets its full size before any address is taken below. Growing it later
    // would move its elements and leave m_series_ptrs pointing at freed memory.
    m_series_points.assign(a, std::vector<wxPoint2DDouble>());
    for (size_t j = 0; j < a; ++j) {
        m_series_points[j].reserve(points[j].size());
        for (const auto& point : points[j])
            m_series_points[j].emplace_back(point.first, point.second);
    }
    for (size_t j = 0; j < a; ++j) {
        const CZvoColour& colour = m_graph_setup.m_yaxes[j].m_colour;
        // The pointers, colours and styles are parallel lists with one entry per Y axis, in axis
        // order. The points are members, so the addresses outlive this call and hold until the
        // next redraw.
        m_series_ptrs.push_back(&m_series_points[j]);
        m_series_colours.emplace_back(colour.Red(), colour.Green(), colour.Blue(), colour.Alpha());
        m_series_styles.push_back(3);
    }
    m_graph->UpdateData(m_series_ptrs, m_series_colours, m_series_styles);
}

void COnlineMCPanel::DrawGraphAxis()
{
    // Both axis panels are set from m_graph_setup at every call, so a changed set-up shows at the
    // next redraw.
    m_y_axis_panel->SetYAxisData(m_graph_setup.m_yaxes, false);
    m_time_axis_panel->SetTitleAndScaling(_("Time"), m_graph_setup.m_time_max, 0, 0, 5, true, wxT("%4.2f"), *wxBLACK);
}

void COnlineMCPanel::SetGraphsize()
{
    // The flag is derived from the set-up alone, so a set-up without Y axes hides the pane
    // whatever its width says.
    m_show_graph = !m_graph_setup.m_yaxes.empty();
    if (m_show_graph) {
        m_graph_panel->SetSize(m_graph_setup.m_graph_width, m_graph_panel->GetSize().GetHeight());
        // The sizer goes by the minimum size when it lays out, so SetSize alone would not hold the
        // width; -1 leaves the height free.
        m_graph_panel->SetMinSize(wxSize(m_graph_setup.m_graph_width, -1));
        m_graph_panel->Show();
    } else {
        m_graph_panel->Hide();
    }
    // Showing or hiding a child does not rearrange its neighbours by itself, so the layout is run
    // in both cases.
    Layout();
}
