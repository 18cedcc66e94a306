/*
 * Builds the main recording window and keeps it in step with the document: bars and a control row
 * on top, the charts in a splitter, the time scroll bar and sweep grid below. Create has to run
 * before the other methods, because it stores the document and makes the controls they use without
 * null checks. A new file passes down a chain: OnFileChanged calls OnAcqSettingsChanged, which
 * calls OnViewChanged, then draws and starts the server. Handlers for smaller changes mostly just
 * raise m_redraw. Requests about the channel bar, cursors and axis labels are handed on to the
 * chart panel.
 */
#include "CProMainWindow.h"

#include "CBPBarPanel.h"
#include "CDisplayScaling.h"
#include "CMainChartPanel.h"
#include "CMetabolicBarPanel.h"
#include "COSBBarPanel.h"
#include "COnlineMCPanel.h"
#include "CPVLoopBarPanel.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CStimToolBarPanel.h"
#include "CSweepGrid.h"
#include "CSweepLabelProvider.h"
#include "CTraceLog.h"
#include "CZvoBaseChart.h"
#include "MainFramePictures.h"
#include "mmMultiButton.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/generic/dragimgg.h>
#include <wx/grid.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/socket.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <climits>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CProMainWindow, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(CProMainWindow, wxPanel)
    EVT_BUTTON(COnlineMCPanel::ID_SETUP_BUTTON, CProMainWindow::OnMCpanelButtonSetupClick)
    EVT_COMBOBOX(COnlineMCPanel::ID_MARK_COMBO, CProMainWindow::OnAddMcPanelMark)
    EVT_TEXT_ENTER(COnlineMCPanel::ID_MARK_COMBO, CProMainWindow::OnAddMcPanelMark)
    EVT_BUTTON(COnlineMCPanel::ID_MARK_BUTTON, CProMainWindow::OnAddMcPanelMark)
    EVT_BUTTON(COnlineMCPanel::ID_ADD_LACTATE_BUTTON, CProMainWindow::OnAddLactateMark)
    EVT_MENU(16596, CProMainWindow::OnStimEdit)
    EVT_TEXT_ENTER(CProMainWindow::ID_DISPLAY_TIME_TEXT, CProMainWindow::OnDsplTimeTextChanged)
    EVT_BUTTON(CProMainWindow::ID_TIME_MODE_BUTTON, CProMainWindow::OnTimeTypeClicked)
    EVT_BUTTON(CProMainWindow::ID_MARK_CH_BUTTON, CProMainWindow::OnMarkChClicked)
    EVT_MENU_RANGE(11246, 11502, CProMainWindow::OnMarkChChanged)
    EVT_MENU_RANGE(11504, 11506, CProMainWindow::OnTimeModeChanged)
    EVT_MENU_RANGE(11240, 11244, CProMainWindow::OnCursorTimeFnChanged)
    EVT_SOCKET(CProMainWindow::ID_CLIENT_SOCKET, CProMainWindow::OnSocketEvent)
    EVT_SOCKET(CProMainWindow::ID_SERVER_SOCKET, CProMainWindow::OnServerEvent)
    EVT_BUTTON(CProMainWindow::ID_STRIP_AUTOSCALE_BUTTON, CProMainWindow::OnAutoScaleAll)
    EVT_BUTTON(CProMainWindow::ID_ADD_MARK_BUTTON, CProMainWindow::OnAddMark)
    EVT_COMMAND(CProMainWindow::ID_ADD_MARK_BUTTON, wxEVT_ZVO_MULTIBUTTON_DROP_TOGGLE, CProMainWindow::OnMarkMenu)
    EVT_BUTTON(CProMainWindow::ID_SAVE_TO_DISK_BUTTON, CProMainWindow::OnButtonMwinSaveToDiskClick)
    EVT_BUTTON(CProMainWindow::ID_RECORD_BUTTON, CProMainWindow::OnStart)
    EVT_BUTTON(CProMainWindow::ID_PREVIEW_BUTTON, CProMainWindow::OnPreviewStart)
    EVT_BUTTON(CProMainWindow::ID_PAUSE_DISPLAY_BUTTON, CProMainWindow::OnPauseDisplay)
    EVT_MENU(11222, CProMainWindow::OnChDelete)
    EVT_COMMAND(CProMainWindow::ID_CHART_CURSORS, wxEVT_ZVO_CHART_CURSORS_MOVE, CProMainWindow::OnCursorsChange)
    EVT_COMMAND_SCROLL(CProMainWindow::ID_TIME_SCROLLBAR, CProMainWindow::OnScroll)
    EVT_MENU(11671, CProMainWindow::AddToPresetMarks)
    EVT_MENU(11672, CProMainWindow::DeleteFromPresetMarks)
    EVT_MENU(11673, CProMainWindow::ResetMarkLocation)
    EVT_MENU(11675, CProMainWindow::FilterMarkList)
    EVT_MENU(11676, CProMainWindow::EditMarkText)
    EVT_MENU(11677, CProMainWindow::DeleteMark)
    EVT_MENU_RANGE(11571, 11671, CProMainWindow::OnGoToMark)
    EVT_MENU_RANGE(13411, 13421, CProMainWindow::OnSetDisplayTimeFromMenu)
    EVT_IDLE(CProMainWindow::OnIdle)
    EVT_MOUSE_EVENTS(CProMainWindow::OnMouseEvent)
    EVT_BUTTON(16590, CProMainWindow::OnStimApply)
    EVT_MENU(16591, CProMainWindow::OnStimStop)
    EVT_MENU(16592, CProMainWindow::OnStimApplyAll)
    EVT_MENU(16593, CProMainWindow::OnStimStopAll)
    EVT_MENU(16594, CProMainWindow::OnStimApplyNow)
    EVT_MENU(16595, CProMainWindow::OnStimApplyAllNow)
    EVT_MENU(12965, CProMainWindow::OnDeleteSweep)
    EVT_MENU(12966, CProMainWindow::OnEditSweep)
    EVT_GRID_CMD_LABEL_RIGHT_CLICK(CProMainWindow::ID_SWEEP_GRID, CProMainWindow::OnSweepMenu)
    EVT_GRID_CMD_LABEL_LEFT_CLICK(CProMainWindow::ID_SWEEP_GRID, CProMainWindow::OnSweepSelected)
    EVT_COMMAND_SCROLL(CProMainWindow::ID_SWEEP_SCROLLBAR, CProMainWindow::OnSweepScrollChanged)
    EVT_TEXT_ENTER(CProMainWindow::ID_MARK_TEXT_COMBO, CProMainWindow::OnAddMark)
    EVT_COMBOBOX(CProMainWindow::ID_MARK_TEXT_COMBO, CProMainWindow::OnPresetMarkSelected)
    EVT_BUTTON(CProMainWindow::ID_DISPLAY_TIME_BUTTON, CProMainWindow::OnClickDisplayTime)
    EVT_MENU(13422, CProMainWindow::OnManageDisplayTimeMenu)
    EVT_BUTTON(CProMainWindow::ID_TIME_LABEL_BUTTON, CProMainWindow::OnClickTimeLabel)
    EVT_MENU(11223, CProMainWindow::OnUpdateVoltmeterLabel)
    EVT_MENU(11208, CProMainWindow::OnUpdateVoltmeterLabel)
    EVT_CHAR(CProMainWindow::OnTextInput)
    EVT_MENU(13086, CProMainWindow::OnOnlineCalcToolBarResized)
    EVT_MENU(13087, CProMainWindow::OnOnlineCalcToolBarResized)
    EVT_SPLITTER_SASH_POS_CHANGED(CProMainWindow::ID_SPLITTER, CProMainWindow::OnSplitterChange)
    EVT_MENU(11230, CProMainWindow::RedrawGraph)
    EVT_MENU(11226, CProMainWindow::RedrawGraph)
    EVT_MENU(11227, CProMainWindow::RedrawGraph)
    EVT_MENU(11228, CProMainWindow::RedrawGraph)
    EVT_MENU(11229, CProMainWindow::RedrawGraph)
    EVT_MENU(11231, CProMainWindow::RedrawGraph)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{

    // Whether a typed character belongs into the mark text: anything but the control characters.
    bool IsMarkTextCharacter(wxChar c)
    {
        // Besides the two control ranges and 0x7F this drops the surrogates D800 to DFFF. Where
        // wxChar has 16 bits, a character above FFFF is made of two of them, and one half alone is
        // no character.
        const auto code = static_cast<unsigned long>(c);
        return code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0) && !(code >= 0xD800 && code < 0xE000);
    }

    // The whole part of a positive quotient, held inside the int range.
    int SaturatedWhole(double value)
    {
        // Converting a double beyond the int range is undefined, so the test has to come before
        // the cast. INT_MAX is exact as a double, and the cast then cuts the fraction off: 2.9
        // gives 2.
        if (value >= static_cast<double>(INT_MAX))
            return INT_MAX;
        return static_cast<int>(value);
    }

} // namespace

// Leaves a window object without controls, as the toolkit's dynamic creation needs; Create must
// follow before it is used.
CProMainWindow::CProMainWindow()
{
    SetInitialMembers();
}

CProMainWindow::CProMainWindow(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style)
{
    SetInitialMembers();
    Create(document, parent, id, pos, size, style);
}

CProMainWindow::~CProMainWindow()
{
    // Each label becomes its own event handler again before the base class destroys the child
    // windows, since the toolkit expects a window to go without a foreign handler in place. Empty
    // slots are passed over.
    for (int i = 0; i < m_num_mark_labels; ++i) {
        if (m_mark_labels[size_t(i)])
            m_mark_labels[size_t(i)]->SetEventHandler(m_mark_labels[size_t(i)]);
    }
    delete m_drag_image;
    m_marking_timer.Stop();
    m_client_streams.clear();
    if (m_server) {
        // Sockets go through Destroy and not delete: the toolkit frees them later, when no event
        // for them can still be waiting. The clients go before the server that took them in.
        for (wxSocketBase* client : m_clients)
            client->Destroy();
        m_clients.clear();
        m_server->Destroy();
        m_server = nullptr;
    }
}

// Runs in both constructors and again at the start of Create. It overwrites the pointers without
// freeing anything, so it fits only a window that holds no drag image or server yet; Reset is the
// one for a window in use. An index of -1 means none, and the last display time of -1.0 makes the
// first SetDisplayTimeLabel write its text.
void CProMainWindow::SetInitialMembers()
{
    m_recording_state = 0;
    m_save_data = true;
    m_redraw = true;
    m_cursor_redraw = false;
    m_last_display_time = -1.0;
    m_restart_delay = -1;
    m_stop_time = std::chrono::steady_clock::time_point();
    m_time_meter = nullptr;
    m_mark_ch_index = -1;
    m_mark_ch_suffix.clear();
    m_mark_filter.clear();
    m_mark_container = nullptr;
    m_num_mark_labels = 0;
    m_drag_state = 0;
    m_drag_origin = wxPoint(0, 0);
    m_drag_hotspot = wxPoint(0, 0);
    m_selected_mark = -1;
    m_drag_image = nullptr;
    m_first_sweep_col = 0;
    m_selected_sweep = -1;
    m_menu_sweep = -1;
    m_server = nullptr;
    m_clients.clear();
    m_num_clients = 0;
    m_tcp_start_sample = -1;
}

// The document must not be null, since building the controls already asks it for its mode and sets
// its display time. It is stored after SetInitialMembers and before CreateControls for that
// reason, and the panel itself must exist before it can be the parent of anything. wxWANTS_CHARS
// lets keys such as Tab and Enter reach the panel as characters.
bool CProMainWindow::Create(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                            const wxSize& size, long style)
{
    SetInitialMembers();
    m_document = document;
    wxPanel::Create(parent, id, pos, size, style | wxWANTS_CHARS, wxT("panel"));
    CreateControls();
    Centre(wxBOTH);
    return true;
}

int CProMainWindow::Scaled(int pixels) const
{
    // The fraction is cut off, not rounded: at a scaling of 1.25, 70 pixels give 87.5 and so 87.
    return static_cast<int>(static_cast<float>(pixels) * GetDisplayScaling());
}

void CProMainWindow::CreateControls()
{
    // The scaling is set before the first control is made, because Scaled reads it for each width
    // and height below.
    SetDisplayScaling(1.0f);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    CreateBars(sizer);
    CreateControlRow(sizer);
    CreateChartArea(sizer);
    CreateBottomRow(sizer);
    // These calls need the finished rows: they use the mark box, the speed label and the display
    // time box. The document gets its 10 seconds before the label is written, as
    // SetDisplayTimeLabel reads the time back from the document.
    m_mark_text_combo->SetFocus();
    SetSpeedLabel(100);
    m_document->SetDisplayTime(10.0);
    SetDisplayTimeLabel(true);
}

// The stimulator strip and the online value bars, hidden until asked for.
void CProMainWindow::CreateBars(wxSizer* sizer)
{
    auto add_hidden = [sizer](wxWindow* bar, int flags) {
        // A hidden window keeps its place in the sizer but takes no room, so showing a bar later
        // needs no new Add, only a Layout. The bars are children of this window, which destroys
        // them.
        sizer->Add(bar, 0, flags, 0);
        bar->Hide();
    };
    // The only bar here built without the document; OnAcqSettingsChanged hands it the output
    // settings and their calibration.
    m_stim_toolbar_panel =
        new CStimToolBarPanel(this, ID_STIM_TOOLBAR_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    add_hidden(m_stim_toolbar_panel, wxALL);
    m_pvloop_panel =
        new CPVLoopBarPanel(m_document, this, ID_PVLOOP_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    add_hidden(m_pvloop_panel, wxEXPAND | wxALL);
    for (int n = 0; n < NUM_BP_PANELS; ++n) {
        m_bp_panels[size_t(n)] = new CBPBarPanel(n, m_document, this, ID_BP_PANEL_FIRST + n, wxDefaultPosition,
                                                 wxDefaultSize, wxTAB_TRAVERSAL);
        add_hidden(m_bp_panels[size_t(n)], wxEXPAND | wxALL);
    }
    // Two bars of the same class, told apart by the number passed as third argument and by their
    // window ids.
    m_metabolic_panel = new CMetabolicBarPanel(m_document, this, 10, ID_METABOLIC_PANEL, wxDefaultPosition,
                                               wxDefaultSize, wxTAB_TRAVERSAL);
    add_hidden(m_metabolic_panel, wxEXPAND | wxALL);
    m_metabolic_mc_panel = new CMetabolicBarPanel(m_document, this, 11, ID_METABOLIC_MC_PANEL, wxDefaultPosition,
                                                  wxDefaultSize, wxTAB_TRAVERSAL);
    add_hidden(m_metabolic_mc_panel, wxEXPAND | wxALL);
    m_osb_panel = new COSBBarPanel(m_document, this, ID_OSB_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    add_hidden(m_osb_panel, wxEXPAND | wxALL);
}

// Speed, display time, the mark controls, the cursor times and the record button.
void CProMainWindow::CreateControlRow(wxSizer* sizer)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxEXPAND | wxALL, 0);
    const wxSize row_button(Scaled(100), Scaled(20));

    m_speed_label = new wxStaticText(this, ID_SPEED_LABEL, _("Speed: 200 s/sec"));
    row->Add(m_speed_label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    m_display_time_button = new mmMultiButton(this, ID_DISPLAY_TIME_BUTTON, _("Display Time:"), wxNullBitmap,
                                              wxDefaultPosition, row_button, mmMultiButton::FLAT);
    row->Add(m_display_time_button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    // wxTE_PROCESS_ENTER turns Enter into the text-enter event that the event table binds to
    // OnDsplTimeTextChanged; without it a multi-line box would take Enter as a new line.
    m_display_time_text = new wxTextCtrl(this, ID_DISPLAY_TIME_TEXT, wxT("10"), wxDefaultPosition, row_button,
                                         wxTE_PROCESS_ENTER | wxTE_MULTILINE);
    row->Add(m_display_time_text, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_add_mark_button =
        new mmMultiButton(this, ID_ADD_MARK_BUTTON, _("Mark"), wxNullBitmap, wxDefaultPosition,
                          wxSize(Scaled(70), Scaled(20)), mmMultiButton::FLAT | mmMultiButton::DROP_DOWN);
    row->Add(m_add_mark_button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    m_mark_text_combo = new wxComboBox(this, ID_MARK_TEXT_COMBO, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                       nullptr, wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
    // The one control in the row with a proportion, so it takes the width the others leave.
    row->Add(m_mark_text_combo, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 0);
    m_mark_ch_button =
        new mmMultiButton(this, ID_MARK_CH_BUTTON, wxT("ALL"), wxNullBitmap, wxDefaultPosition,
                          wxSize(Scaled(40), Scaled(20)), mmMultiButton::FLAT | mmMultiButton::FIXED_SIZE);
    row->Add(m_mark_ch_button, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_time_label_button = new mmMultiButton(this, ID_TIME_LABEL_BUTTON, _("T2 -T1 = 0.0000000 sec"), wxNullBitmap,
                                            wxDefaultPosition, wxSize(Scaled(250), Scaled(20)), mmMultiButton::FLAT);
    row->Add(m_time_label_button, 0, wxLEFT | wxRIGHT, 2);
    m_record_button = new wxButton(this, ID_RECORD_BUTTON, _("Record"));
    row->Add(m_record_button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    // The record button starts hidden, and for a document that is only for analysis it is disabled
    // as well, so showing it later does not make recording possible.
    m_record_button->Hide();
    if (m_document->IsAnalysisOnly())
        m_record_button->Disable();
}

// The splitter: the chart host (chart panel, save indicator, mark strip, time axis) on the
// right; the metabolic-cart panel on the left only while it is shown.
void CProMainWindow::CreateChartArea(wxSizer* sizer)
{
    m_splitter = new wxSplitterWindow(this, ID_SPLITTER, wxDefaultPosition, wxSize(100, 100),
                                      wxSP_3D | wxSP_LIVE_UPDATE, wxT("splitter"));
    m_chart_host_panel = new wxPanel(m_splitter, ID_CHART_HOST_PANEL, wxDefaultPosition, wxDefaultSize, 0);
    auto* host = new wxBoxSizer(wxVERTICAL);
    m_chart_host_panel->SetSizer(host);
    m_chart_panel = new CMainChartPanel(0, m_document, m_chart_host_panel, ID_CHART_PANEL, wxDefaultPosition,
                                        wxDefaultSize, wxTAB_TRAVERSAL | wxWANTS_CHARS);
    host->Add(m_chart_panel, 1, wxEXPAND);

    auto* status_row = new wxBoxSizer(wxHORIZONTAL);
    host->Add(status_row, 0, wxEXPAND);
    m_save_to_disk_button = new wxBitmapButton(m_chart_host_panel, ID_SAVE_TO_DISK_BUTTON, wxBitmap(Record_save_xpm));
    m_save_to_disk_button->SetBitmapPressed(wxBitmap(Record_nosave_xpm));
    status_row->Add(m_save_to_disk_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    m_save_to_disk_button->Hide();
    auto* strip_and_axis = new wxBoxSizer(wxVERTICAL);
    status_row->Add(strip_and_axis, 1, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    m_mark_strip_panel = new wxPanel(m_chart_host_panel, ID_MARK_STRIP_PANEL, wxDefaultPosition, wxDefaultSize, 0);
    m_mark_strip_panel->SetMinSize(wxSize(-1, 15));
    m_mark_strip_panel->SetSizer(new wxBoxSizer(wxHORIZONTAL));
    strip_and_axis->Add(m_mark_strip_panel, 0, 0);

    auto* axis = new wxBoxSizer(wxHORIZONTAL);
    strip_and_axis->Add(axis, 0, wxEXPAND);
    axis->Add(new wxStaticText(m_chart_host_panel, wxID_STATIC, wxString(), wxDefaultPosition, wxSize(Scaled(70), -1),
                               wxST_NO_AUTORESIZE),
              0, wxALIGN_CENTER_VERTICAL);
    // Width, alignment and proportion of the labels at 0, 1/4, 1/2, 3/4 and the end.
    const struct
    {
        int width;
        long align;
        int proportion;
    } labels[NUM_TIME_AXIS_LABELS] = {
        {90, wxALIGN_LEFT, 0},   {90, wxALIGN_CENTRE, 1}, {180, wxALIGN_CENTRE, 0},
        {90, wxALIGN_CENTRE, 1}, {90, wxALIGN_RIGHT, 0},
    };
    // The two labels with proportion 1 share what the three fixed ones leave, which centres them
    // on the quarters. With 1000 pixels and a scaling of 1, the fixed widths take 90 + 180 + 90 =
    // 360 and each stretching label gets 320. Their centres then lie at 90 + 160 = 250 and 90 +
    // 320 + 180 + 160 = 750, and the middle one at 500. Changing one width moves the labels off
    // their times.
    for (int i = 0; i < NUM_TIME_AXIS_LABELS; ++i) {
        auto* label = new wxStaticText(m_chart_host_panel, ID_TIME_AXIS_LABEL_FIRST + i, wxString(), wxDefaultPosition,
                                       wxSize(Scaled(labels[i].width), -1), labels[i].align | wxST_NO_AUTORESIZE);
        axis->Add(label, labels[i].proportion, wxALIGN_CENTER_VERTICAL);
        m_time_axis_labels[size_t(i)] = label;
    }

    m_mc_panel = new COnlineMCPanel(m_document, m_splitter, ID_MC_PANEL, wxDefaultPosition, wxDefaultSize,
                                    wxTAB_TRAVERSAL | wxBORDER_RAISED);
    m_mc_panel->Hide();
    // The split is made here and undone at the end of this method: Unsplit hides m_mc_panel and
    // leaves the chart host filling the splitter. m_mc_panel stays a child of the splitter, ready
    // for a later split.
    m_splitter->SplitVertically(m_mc_panel, m_chart_host_panel, Scaled(300));
    sizer->Add(m_splitter, 1, wxEXPAND, 0);
    // With a gravity of 0 the left pane keeps its width when the window is resized, and the charts
    // take the whole difference.
    m_splitter->SetSashGravity(0);
    m_splitter->SetSashInvisible(true);
    m_splitter->Unsplit(m_mc_panel);
}

// The time-mode button, the time scroll bar and the sweep grid with its scroll bar.
void CProMainWindow::CreateBottomRow(wxSizer* sizer)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxEXPAND, 0);
    m_time_mode_button = new mmMultiButton(this, ID_TIME_MODE_BUTTON, _("TimeOfBlock"), wxNullBitmap, wxDefaultPosition,
                                           wxDefaultSize, mmMultiButton::FLAT);
    row->Add(m_time_mode_button, 0, wxALIGN_BOTTOM | wxLEFT | wxRIGHT, 2);
    m_time_scrollbar = new wxScrollBar(this, ID_TIME_SCROLLBAR, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
    // Position 0, thumb 1, range 10000, page 1: the bar runs from 0 to 9999, a scale of its own
    // and not a count of seconds or samples.
    m_time_scrollbar->SetScrollbar(0, 1, 10000, 1);
    row->Add(m_time_scrollbar, 1, wxALIGN_CENTER_VERTICAL, 5);
    m_sweep_scrollbar =
        new wxScrollBar(this, ID_SWEEP_SCROLLBAR, wxDefaultPosition, wxSize(Scaled(40), Scaled(16)), wxSB_HORIZONTAL);
    m_sweep_scrollbar->SetScrollbar(0, 1, 100, 1);
    m_sweep_scrollbar->Hide();
    row->Add(m_sweep_scrollbar, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_sweep_grid = new CSweepGrid(this, ID_SWEEP_GRID, wxDefaultPosition, wxSize(-1, Scaled(16)), 0, wxT("wxSheet"));
    // CreateGrid makes the table that GetTable returns two lines below, so it has to come first,
    // even for a grid without rows and columns.
    m_sweep_grid->CreateGrid(0, 0);
    m_sweep_labels = new CSweepLabelProvider;
    // The table takes ownership of the provider and deletes it. m_sweep_labels is just a second
    // pointer to it, valid as long as the grid keeps this table, and must not be deleted here.
    m_sweep_grid->GetTable()->SetAttrProvider(m_sweep_labels);
    m_sweep_grid->Hide();
    row->Add(m_sweep_grid, 1, wxLEFT, 0);
}

// Returns the recording, drag and sweep state to its start values while the window lives on.
// Controls, mark labels, the mark filter and the server connections stay as they are. The drag
// image is set to null after the delete because the destructor deletes it again.
void CProMainWindow::Reset()
{
    m_first_sweep_col = 0;
    m_selected_sweep = -1;
    m_save_data = true;
    m_redraw = true;
    m_drag_state = 0;
    m_selected_mark = -1;
    delete m_drag_image;
    m_drag_image = nullptr;
    m_recording_state = 0;
}

// ---- Time, speed and cursor display.

wxString CProMainWindow::SpeedText(float speed)
{
    // A speed that is no positive number (a damaged settings file) shows as 0 samples a second.
    if (!std::isfinite(speed) || speed <= 0)
        return wxString::Format(wxT("%s: %d %s"), _("Speed"), 0, _("s/sec"));
    // Below one sample a second the label turns the value round and shows seconds per sample: 0.25
    // gives "4 sec/s", while 200 gives "200 s/sec". A tiny speed has a huge inverse, which
    // SaturatedWhole holds at INT_MAX.
    if (speed < 1)
        return wxString::Format(wxT("%s: %d %s"), _("Speed"), SaturatedWhole(1.0 / static_cast<double>(speed)),
                                _("sec/s"));
    return wxString::Format(wxT("%s: %d %s"), _("Speed"), SaturatedWhole(static_cast<double>(speed)), _("s/sec"));
}

void CProMainWindow::SetSpeedLabel(float speed)
{
    m_speed_label->SetLabel(SpeedText(speed));
    Layout();
    Refresh();
}

void CProMainWindow::SetDisplayTimeLabel(bool relayout)
{
    const double current = m_document->DisplayTime();
    // The box is rewritten only when the document's time has changed, so a call for some other
    // reason does not wipe out a number being typed. NaN equals nothing, itself included, so it is
    // written each time. ChangeValue sends no text event, unlike SetValue.
    if (current != m_last_display_time || std::isnan(current) || std::isnan(m_last_display_time))
        m_display_time_text->ChangeValue(m_document->GetDisplayTimeTextLabel());
    m_last_display_time = current;
    if (relayout) {
        Layout();
        Refresh();
    }
}

// A typed character goes to the end of the mark text, which takes the focus; keys without
// a character (arrows, Home, function keys) and control characters go on.
void CProMainWindow::OnTextInput(wxKeyEvent& event)
{
    const wxChar c = event.GetUnicodeKey();
    if (c == WXK_NONE || !IsMarkTextCharacter(c)) {
        event.Skip();
        return;
    }
    // The character is added at the end wherever the caret stood: "Dos" and a typed "e" give
    // "Dose". This handler sees just one character; with the focus moved and the caret at the end,
    // the following ones are typed straight into the box.
    m_mark_text_combo->SetValue(m_mark_text_combo->GetValue() + wxString(c));
    m_mark_text_combo->SetFocus();
    m_mark_text_combo->SetInsertionPointEnd();
}

// ---- Views, settings and files.

// The strips, the sweep grid and the panels the view's flags name follow the current view.
void CProMainWindow::OnViewChanged()
{
    CTraceLog::Append(wxT("CProMainWindow::OnViewChanged() entered \n"));
    m_chart_panel->ChangeView();
    CTraceLog::Append(wxT("CProMainWindow::OnViewChanged:SetDisplayTimeLabel \n"));
    SetDisplayTimeLabel(true);
    SetSpeedLabel(m_document->GetSamplingSpeed());
    CTraceLog::Append(wxT("CProMainWindow::OnViewChanged:UpdateSweepGrid \n"));
    UpdateSweepGrid();
    CTraceLog::Append(wxT("CProMainWindow::OnViewChanged: after UpdateSweepGrid \n"));
    ApplyViewPanelFlags();
    // The mode is used as an index into three strings, so anything outside 0 to 2 leaves the
    // button's label as it was.
    const int mode = m_document->DataModule().GetTimeMode();
    if (mode >= 0 && mode < 3)
        m_time_mode_button->SetLabel(wxGetTranslation(CPlurimondConstants::TimeModeStrings[mode]));
    // SetDisplayTimeLabel has already laid the window out, but the sweep grid and the panels are
    // updated after it, so the layout is done once more at the end.
    Layout();
    Refresh();
    CTraceLog::Append(wxT("CProMainWindow::OnViewChanged() exit \n"));
}

void CProMainWindow::OnAcqSettingsChanged()
{
    CTraceLog::Append(wxT("CProMainWindow::OnAcqSettingsChanged() entered \n"));
    // The pointer leads into the document, which owns the container. It is taken anew before
    // OnViewChanged and DrawGraph run, so that they find the container of the present settings.
    m_mark_container = &m_document->GetMarkContainer();
    // The strip takes the new outputs; whether it is shown stays as it is.
    m_stim_toolbar_panel->SetDacSettings(m_document->GetDacSettingsVector(),
                                         m_document->GetAcquisitionSettings().m_dac_calibration);
    OnViewChanged();
    CTraceLog::Append(wxT("CProMainWindow::OnAcqSettingsChanged() : DrawGraph \n"));
    DrawGraph(false);
    StartServer();
    CTraceLog::Append(wxT("CProMainWindow::OnAcqSettingsChanged() : exited \n"));
}

void CProMainWindow::OnFileChanged(bool reload)
{
    CTraceLog::Append(wxT("CProMainWindow::OnFileChanged entered \n"));
    // Sweep numbers belong to the file that was open, so both are cleared before anything is
    // redrawn.
    m_selected_sweep = -1;
    m_menu_sweep = -1;
    UpdatePresetMarkDropdown();
    // The flag is a static member of CPVLoopBarPanel and so shared by all of its bars. During a
    // reload it stays true across the settings change, the cursors and both panel updates; a
    // return added in between would leave it set.
    if (reload)
        CPVLoopBarPanel::m_setup_dialog_open = true;
    OnAcqSettingsChanged();
    SetNumCursors(2);
    m_chart_panel->OnFileChanged();
    // The chart panel is told of the new file each time, the metabolic-cart panel only while it is
    // shown; a hidden one gets no call here.
    if (m_mc_panel->IsShown())
        m_mc_panel->OnFileChanged();
    if (reload)
        CPVLoopBarPanel::m_setup_dialog_open = false;
    CTraceLog::Append(wxT("CProMainWindow::OnFileChanged exited\n"));
}

// ---- Small handlers of this window.

void CProMainWindow::OnChDelete(wxCommandEvent&)
{
    OnViewChanged();
}

void CProMainWindow::OnAutoScaleAll(wxCommandEvent&)
{
    m_document->OnAutoScaleAll();
}

void CProMainWindow::OnUpdateVoltmeterLabel(wxCommandEvent&) {}

void CProMainWindow::OnSize(wxSizeEvent& event)
{
    DisplayMarks();
    // Skipping lets the toolkit's own size handling run as well, which lays out the sizer.
    event.Skip();
}

void CProMainWindow::OnButtonMwinSaveToDiskClick(wxCommandEvent&) {}

void CProMainWindow::OnPauseDisplay(wxCommandEvent&) {}

void CProMainWindow::SetSaveToDiskButtonIcon(int) {}

// Choosing a preset only puts its text into the box, which the toolkit does.

void CProMainWindow::OnCursorsChange(wxCommandEvent& event)
{
    m_chart_panel->OnCursorsChange();
    // The chart panel hears of the move first; the two flags then ask for a redraw and mark the
    // cursors as its cause. Nothing is drawn in this handler.
    m_redraw = true;
    m_cursor_redraw = true;
    event.Skip();
}

void CProMainWindow::OnSplitterChange(wxSplitterEvent&)
{
    m_redraw = true;
}

void CProMainWindow::RedrawGraph(wxCommandEvent&)
{
    m_redraw = true;
    // Idle events come after other events have been handled; waking the loop brings one even when
    // no further input arrives, so the raised flag does not wait for the next mouse move.
    wxWakeUpIdle();
}

void CProMainWindow::OnOnlineCalcToolBarResized(wxCommandEvent&)
{
    Layout();
    Refresh();
}

void CProMainWindow::ResizeMCPanel() {}

// The frame's default layout: the metabolic-cart panel and the PV loop, breath-by-breath
// and vital-signs bars hidden.
void CProMainWindow::OnDefaultSettings()
{
    // Unsplit takes the panel out of the splitter, so the charts get the full width; hiding it
    // alone would leave the split in place. The stimulator strip, m_bp_panels and
    // m_metabolic_mc_panel are not touched.
    if (m_splitter->IsSplit())
        m_splitter->Unsplit(m_mc_panel);
    m_mc_panel->Hide();
    m_pvloop_panel->Hide();
    m_metabolic_panel->Hide();
    m_osb_panel->Hide();
    Layout();
    Refresh();
}

// Sets the bits of the shown strip and bar and of hidden channel bars; clears none.
void CProMainWindow::UpdateToolbarVisibility()
{
    if (IsStimPanelVisible())
        m_document->SetToolbarVisibility(m_document->ToolbarVisibility() | (0x1));
    if (IsPVLoopPanelVisible())
        m_document->SetToolbarVisibility(m_document->ToolbarVisibility() | (0x8));
    // This bit works the other way round from the two above: it stands for a hidden channel bar.
    // Starting from 0, a shown strip, a hidden PV loop bar and a hidden channel bar give 0x1 |
    // 0x10 = 0x11.
    if (!IsChannelBarShown())
        m_document->SetToolbarVisibility(m_document->ToolbarVisibility() | (0x10));
}

// ---- Visibility of the bars and panels.

bool CProMainWindow::IsPVLoopPanelVisible() const
{
    // IsShown tells the window's own state, whether or not the frame around it is on the screen,
    // so this and the queries below also hold while the frame is hidden or minimised.
    return m_pvloop_panel->IsShown();
}

unsigned long CProMainWindow::IsBPPanelVisible() const
{
    // Bit n stands for panel n, so 0 means that none is shown, and panel 0 alone gives 1.
    unsigned long bits = 0;
    for (int n = 0; n < NUM_BP_PANELS; ++n) {
        if (m_bp_panels[size_t(n)]->IsShown())
            bits |= 1ul << n;
    }
    return bits;
}

bool CProMainWindow::IsMetabolicPanelVisible() const
{
    // The analysis type decides which window is meant: any type but 0 uses the bar above the
    // charts, type 0 the panel in the splitter. For type 0 the answer is therefore the same as
    // that of IsMetabolicMCPanelVisible.
    if (m_document->DataModule().GetDisplaySettings().m_metabolic_analysis_type != 0)
        return m_metabolic_panel->IsShown();
    return m_mc_panel->IsShown();
}

bool CProMainWindow::IsMetabolicMCPanelVisible() const
{
    // Asks the panel in the splitter, not the bar m_metabolic_mc_panel.
    return m_mc_panel->IsShown();
}

bool CProMainWindow::IsOSBPanelVisible() const
{
    return m_osb_panel->IsShown();
}

bool CProMainWindow::IsStimPanelVisible() const
{
    return m_stim_toolbar_panel->IsShown();
}

// ---- The chart panel's services.

bool CProMainWindow::IsChannelBarShown() const
{
    // This and the following methods pass the call on so that the frame need not know the chart
    // panel. CreateChartArea makes that panel, so none of them may be called before Create.
    return m_chart_panel->IsChannelBarShown();
}

bool CProMainWindow::OnShowChannelBar(int mode)
{
    return m_chart_panel->OnShowChannelBar(mode);
}

void CProMainWindow::ShowChannelBar(bool show)
{
    m_chart_panel->ShowChannelBar(show);
}

void CProMainWindow::OnKeyboardChMenu(int n)
{
    m_chart_panel->OnKeyboardChMenu(n);
}

void CProMainWindow::OnResetChSize()
{
    m_chart_panel->OnChSizeReset();
}

void CProMainWindow::ShowMediaCursor(bool show)
{
    m_chart_panel->ShowMediaCursor(show);
}

void CProMainWindow::UpdateYAxisLabels()
{
    m_chart_panel->UpdateYAxisLabels();
}

// ---- The frame's status bar.

void CProMainWindow::SetFrameStatusText(const wxString& text, int field)
{
    // The cast gives null when the top-level window is no wxFrame, a dialog for example. Without a
    // frame or a status bar, or with too few fields, the text is dropped silently; a bar of two
    // fields takes the numbers 0 and 1.
    auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(this));
    wxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
    if (bar && bar->GetFieldsCount() > field)
        bar->SetStatusText(text, field);
}
