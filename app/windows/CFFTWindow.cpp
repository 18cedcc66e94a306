/*
 * Builds the two-pane window, routes its events and decides when the trace and the spectrum are
 * redrawn. The constructor creates all controls, but the trace chart stays hidden until
 * ActivateWindow shows it, looks up the channel and has the spectrum calculated. UpdateChannels is
 * the common path for activation and for a new channel choice: it hands the channel to both charts
 * and refills m_spectrum. Most changes here only set m_redraw_needed or m_redraw_fft, which OnIdle
 * turns into drawing; scrolling in time draws at once.
 */
#include "CFFTWindow.h"

#include "AppResources.h"
#include "CAxisPanel.h"
#include "CAwinFnHeader.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CSweepGrid.h"
#include "CTraceLog.h"
#include "CXYwinChart.h"
#include "CZvoBaseChart.h"
#include "CzvoFFTChart.h"
#include "ChannelMenuIds.h"
#include "ChannelStripPictures.h"
#include "FFTWindowPictures.h"
#include "zvoBitmapButton.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>

// Indexed like the entries of the resolution box, each period being the reciprocal of its
// resolution: entry 0 is 0.1 s for 10 Hz, entry 4 is 1000 s for 0.001 Hz. Both lists must keep the
// same order and length.
const float CFFTWindow::RESOLUTION_PERIODS[NUM_RESOLUTIONS] = {0.1f, 1.0f, 10.0f, 100.0f, 1000.0f};

// Command events climb from child controls to their parents, which is how the channel box inside
// the trace chart reaches OnFFTChChanged. The spectrum-function range starts at 21509, one above
// ID_DELETE_FFT_FN, so deleting needs its own entry.
wxIMPLEMENT_CLASS(CFFTWindow, CCentreWindow);

// clang-format off
wxBEGIN_EVENT_TABLE(CFFTWindow, CCentreWindow)
    EVT_COMMAND_SCROLL(ID_FN_SCROLL, CFFTWindow::OnFftTimeChGridScrollbarScroll)
    EVT_COMMAND_SCROLL(ID_TIME_SCROLL, CFFTWindow::OnFFTTimeScroll)
    EVT_BUTTON(ID_GRAPH_MENU_BUTTON, CFFTWindow::OnFftGraphMainMenuClick)
    EVT_BUTTON(ID_ZOOM_IN_BUTTON, CFFTWindow::OnFftZoominBitmapbuttonClick)
    EVT_BUTTON(ID_AUTOSCALE_BUTTON, CFFTWindow::OnFftAutoscaleButtonClick)
    EVT_BUTTON(ID_ZOOM_OUT_BUTTON, CFFTWindow::OnFftZoomoutBitmapbuttonClick)
    EVT_BUTTON(ID_HALF_BUTTON, CFFTWindow::OnFftDsplHalfBitmapbuttonClick)
    EVT_BUTTON(ID_ZOOM_CURSORS_BUTTON, CFFTWindow::OnFftDsplZoomBitmapbuttonClick)
    EVT_BUTTON(ID_DOUBLE_BUTTON, CFFTWindow::OnFftDsplDoubleBitmapbuttonClick)
    EVT_BUTTON(ID_DUAL_CURSOR_BUTTON, CFFTWindow::OnFftDualCursorClick)
    EVT_COMMAND_SCROLL(ID_FFT_SCROLL, CFFTWindow::OnFftWinScrollbarScroll)
    EVT_COMMAND(ID_TRACE_CHART, wxEVT_ZVO_CHART_CURSORS_MOVE, CFFTWindow::OnTimeCursorsChange)
    EVT_COMMAND(ID_FFT_CHART, wxEVT_ZVO_CHART_CURSORS_MOVE, CFFTWindow::OnFFTCursorsChange)
    EVT_COMMAND(ID_FFT_CHART, wxEVT_ZVO_CHART_OFFSET_CHANGE, CFFTWindow::OnFFTOffsetChange)
    EVT_COMBOBOX(CXYwinChart::ID_CH_COMBO, CFFTWindow::OnFFTChChanged)
    EVT_GRID_CMD_LABEL_LEFT_CLICK(ID_FFT_FN_GRID, CFFTWindow::OnLeftDownFFTfnGrid)
    EVT_GRID_CMD_LABEL_LEFT_CLICK(ID_FN_GRID, CFFTWindow::OnLeftDownChfnGrid)
    EVT_MENU_RANGE(CAwinFnHeader::FIRST_FUNCTION_MENU_ID, CAwinFnHeader::LAST_FUNCTION_MENU_ID, CFFTWindow::OnFnAddChange)
    EVT_MENU(CAwinFnHeader::DELETE_MENU_ID, CFFTWindow::DeleteFnColumn)
    EVT_MENU_RANGE(21509, 22210, CFFTWindow::OnFFTFnAddChange)
    EVT_MENU(ID_DELETE_FFT_FN, CFFTWindow::DeleteFFTFnColumn)
    EVT_COMBOBOX(ID_RESOLUTION, CFFTWindow::OnFFTResolutionChanged)
    EVT_BUTTON(ID_TRACE_CHART, CFFTWindow::OnDoneDraggingCursor)
    EVT_MENU(ID_COPY_GRAPH, CFFTWindow::OnCopyGraph)
    EVT_CHECKBOX(ID_NORMALIZE, CFFTWindow::OnNormalize)
    EVT_COMMAND(ID_FFT_Y_AXIS, wxEVT_ZVO_AXIS_AUTOSCALE, CFFTWindow::OnFftAutoscaleButtonClick)
    EVT_COMMAND(ID_FFT_Y_AXIS, wxEVT_ZVO_AXIS_CHANGESCALE, CFFTWindow::OnYAxisScaleChanged)
    EVT_COMMAND(ID_FFT_X_AXIS, wxEVT_ZVO_AXIS_CHANGESCALE, CFFTWindow::OnXAxisScaleChanged)
    EVT_COMMAND(ID_FFT_X_AXIS, wxEVT_ZVO_AXIS_AUTOSCALE, CFFTWindow::OnFftXAxisAutoscale)
wxEND_EVENT_TABLE()
    // clang-format on

    CFFTWindow::CFFTWindow(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size, long style)
    : CCentreWindow(parent, id, pos, size, style), m_document(document)
{
    CreateControls();
    Centre();
}

// The child windows are deleted by the base class destructor, which runs after the members of this
// class are gone. The chart therefore outlives m_spectrum for a moment and must not keep its
// address.
CFFTWindow::~CFFTWindow()
{
    // The chart reads the spectrum while it paints: it lets go of it first.
    if (m_fft_chart)
        m_fft_chart->SetDsplChannels(nullptr, nullptr);
}

void CFFTWindow::CreateControls()
{
    wxBoxSizer* window_sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(window_sizer);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    window_sizer->Add(row, 1, wxEXPAND | wxALL, 0);
    wxSplitterWindow* splitter = new wxSplitterWindow(this, ID_SPLITTER, wxDefaultPosition, wxSize(100, 100),
                                                      wxSP_3DBORDER | wxSP_3DSASH | wxNO_BORDER | wxSP_LIVE_UPDATE);
    row->Add(splitter, 1, wxEXPAND | wxALL, 1);
    wxPanel* upper = CreateTracePane(splitter);
    wxPanel* lower = CreateSpectrumPane(splitter);
    // The upper pane starts 150 pixels high and the spectrum gets the rest. Both panes were
    // created with the splitter as parent, which wxSplitterWindow requires.
    splitter->SplitHorizontally(upper, lower, 150);
    // Has to come last: the headers take the grids and the scroll bar made by the two pane
    // functions, and filling the spectrum values also asks m_fft_chart for its cursors.
    CreateFunctionHeaders();
}

wxPanel* CFFTWindow::CreateTracePane(wxWindow* parent)
{
    wxPanel* pane =
        new wxPanel(parent, ID_TRACE_PANE, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(sizer);

    wxBoxSizer* fn_row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(fn_row, 0, wxEXPAND | wxALL, 5);
    m_snap_check = new wxCheckBox(pane, ID_SNAP_CHECK, _("SnapToGrid"), wxDefaultPosition, wxSize(100, -1));
    m_snap_check->SetValue(true);
    fn_row->Add(m_snap_check, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    m_fn_scroll = new wxScrollBar(pane, ID_FN_SCROLL, wxDefaultPosition, wxSize(70, -1), wxSB_HORIZONTAL);
    m_fn_scroll->SetScrollbar(0, 1, 100, 1);
    fn_row->Add(m_fn_scroll, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 2);
    m_fn_grid = new CSweepGrid(pane, ID_FN_GRID, wxDefaultPosition, wxSize(-1, 20), 0, wxT("wxSheet"));
    m_fn_grid->CreateGrid(0, 0);
    m_fn_grid->EnableEditing(false);
    fn_row->Add(m_fn_grid, 1, wxALIGN_CENTER_VERTICAL, 0);

    m_xy_chart = new CXYwinChart(m_document, pane, ID_XY_CHART, wxDefaultPosition, wxSize(-1, 100), 0, _("FFT"));
    // Kept out of the layout until ActivateWindow shows it, which is why that method lays out the
    // pane again.
    m_xy_chart->Hide();
    sizer->Add(m_xy_chart, 1, wxEXPAND | wxALL, 5);

    wxBoxSizer* labels = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(labels, 0, wxEXPAND | wxALL, 0);
    // An empty label used as a spacer, 50 pixels wide plus its borders, so that the time labels
    // start further right.
    labels->Add(new wxStaticText(pane, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxSize(50, -1)), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Only the second and fourth labels have a proportion, so they share any extra width while the
    // outer two and the centre one keep theirs. Fixed sizes with wxST_NO_AUTORESIZE stop a new
    // text from shifting its neighbours.
    const struct
    {
        int width;
        long align;
        int proportion;
    } layout[5] = {{90, wxALIGN_LEFT, 0},
                   {90, wxALIGN_CENTRE_HORIZONTAL, 1},
                   {180, wxALIGN_CENTRE_HORIZONTAL, 0},
                   {90, wxALIGN_CENTRE_HORIZONTAL, 1},
                   {90, wxALIGN_RIGHT, 0}};
    for (int k = 0; k < 5; ++k) {
        // The five ids run from 16734 to 16738, directly below ID_TIME_SCROLL at 16739; a sixth
        // label would collide with it.
        m_time_labels[k] = new wxStaticText(pane, ID_TIME_LABEL_FIRST + k, wxEmptyString, wxDefaultPosition,
                                            wxSize(layout[k].width, -1), layout[k].align | wxST_NO_AUTORESIZE);
        labels->Add(m_time_labels[k], layout[k].proportion, wxALIGN_CENTER_VERTICAL, 0);
    }
    m_time_scroll = new wxScrollBar(pane, ID_TIME_SCROLL, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
    // Starting values only: position 0 and a thumb of 1 in a range of 100. DrawGraph lets the
    // document set the real ones.
    m_time_scroll->SetScrollbar(0, 1, 100, 1);
    sizer->Add(m_time_scroll, 0, wxEXPAND, 0);
    return pane;
}

wxPanel* CFFTWindow::CreateSpectrumPane(wxWindow* parent)
{
    m_fft_pane = new wxPanel(parent, ID_FFT_PANE, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    m_fft_pane->SetSizer(sizer);
    CreateToolRow(m_fft_pane, sizer);

    m_fft_fn_grid =
        new CSweepGrid(m_fft_pane, ID_FFT_FN_GRID, wxDefaultPosition, wxSize(-1, 55), wxWANTS_CHARS, wxT("wxSheet"));
    m_fft_fn_grid->CreateGrid(0, 0);
    m_fft_fn_grid->EnableEditing(false);
    // No bar of the window scrolls these columns: the grid scrolls them itself.
    m_fft_fn_grid->ShowScrollbars(wxSHOW_SB_DEFAULT, wxSHOW_SB_NEVER);
    sizer->Add(m_fft_fn_grid, 0, wxEXPAND, 0);

    wxBoxSizer* chart_row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(chart_row, 1, wxEXPAND | wxALL, 5);
    m_fft_y_axis = new CAxisPanel(m_fft_pane, ID_FFT_Y_AXIS, wxDefaultPosition, wxSize(65, -1));
    chart_row->Add(m_fft_y_axis, 0, wxEXPAND, 0);
    m_fft_chart = new CzvoFFTChart(m_fft_pane, ID_FFT_CHART, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    chart_row->Add(m_fft_chart, 1, wxEXPAND | wxALL, 0);

    wxBoxSizer* axis_row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(axis_row, 0, wxEXPAND | wxALL, 0);
    m_fft_scroll = new wxScrollBar(m_fft_pane, ID_FFT_SCROLL, wxDefaultPosition, wxSize(65, -1), wxSB_HORIZONTAL);
    m_fft_scroll->SetScrollbar(0, 1, 100, 1);
    axis_row->Add(m_fft_scroll, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    m_fft_x_axis = new CAxisPanel(m_fft_pane, ID_FFT_X_AXIS, wxDefaultPosition, wxSize(-1, 35));
    axis_row->Add(m_fft_x_axis, 1, 0, 0);

    m_fft_y_axis->m_enable_menu = true;
    m_fft_x_axis->m_enable_menu = true;
    // The chart borrows both axis panels, so they have to exist by now. The pane is the parent of
    // all three and deletes them.
    m_fft_chart->m_x_axis_panel = m_fft_x_axis;
    m_fft_chart->m_y_axis_panel = m_fft_y_axis;
    return m_fft_pane;
}

void CFFTWindow::CreateToolRow(wxPanel* pane, wxBoxSizer* pane_sizer)
{
    // Kept as a member because UpdateChannels must lay the row out again when the length of the
    // title changes.
    m_tool_sizer = new wxBoxSizer(wxHORIZONTAL);
    pane_sizer->Add(m_tool_sizer, 0, wxEXPAND | wxALL, 0);
    m_tool_sizer->Add(
        new zvoBitmapButton(pane, ID_GRAPH_MENU_BUTTON, wxBitmap(down_btn_xpm), wxDefaultPosition, wxSize(16, 16), 5),
        0, wxALIGN_CENTER_VERTICAL, 0);
    m_fft_title = new wxStaticText(pane, ID_FFT_TITLE, wxT("Power Spectrum of Channel 1"));
    m_tool_sizer->Add(m_fft_title, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // One entry per button, from left to right. A null tip, as for the dual cursor button, means
    // no tool tip; the others are plain literals here and are translated when the button is made.
    const struct
    {
        int id;
        const char* const* picture;
        const char* tip;
        int flags;
        int border;
    } tools[] = {
        {ID_ZOOM_IN_BUTTON, Zoomin_small_xpm, "Zoom In", wxLEFT, 5},
        {ID_AUTOSCALE_BUTTON, autoscale_xpm, "AutoScale", wxLEFT | wxRIGHT, 7},
        {ID_ZOOM_OUT_BUTTON, Zoomout_small_xpm, "Zoom Out", wxRIGHT, 5},
        {ID_HALF_BUTTON, big_mountain_16_xpm, "Half Display time", wxRIGHT, 5},
        {ID_ZOOM_CURSORS_BUTTON, dspl_zoom_16_xpm, "Zoom between Cursors", wxRIGHT, 5},
        {ID_DOUBLE_BUTTON, small_mountain_16_xpm, "Double Display Time", wxRIGHT, 5},
        {ID_DUAL_CURSOR_BUTTON, dual_cursor_16_xpm, nullptr, wxRIGHT, 5},
    };
    for (const auto& tool : tools) {
        zvoBitmapButton* button =
            new zvoBitmapButton(pane, tool.id, wxBitmap(tool.picture), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
        if (tool.tip && ShowToolTips())
            button->SetToolTip(wxGetTranslation(tool.tip));
        m_tool_sizer->Add(button, 0, wxALIGN_CENTER_VERTICAL | tool.flags, tool.border);
    }
    m_tool_sizer->Add(new wxStaticText(pane, wxID_STATIC, _("Freq. Resolution =")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                      5);
    wxArrayString resolutions;
    // Same order as RESOLUTION_PERIODS, so that a selected position can serve as an index into it.
    for (const char* label : {"10 Hz", "1 Hz", "0.1 Hz", "0.01 Hz", "0.001 Hz"})
        resolutions.Add(wxGetTranslation(label));
    m_resolution_combo =
        new wxComboBox(pane, ID_RESOLUTION, _("1 Hz"), wxDefaultPosition, wxDefaultSize, resolutions, wxCB_READONLY);
    // Position 1 is "1 Hz", which agrees with the initial m_period of 1 second.
    m_resolution_combo->SetSelection(1);
    m_tool_sizer->Add(m_resolution_combo, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    m_normalize_check = new wxCheckBox(pane, ID_NORMALIZE, _("Normalize"));
    m_normalize_check->SetValue(false);
    m_tool_sizer->Add(m_normalize_check, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
}

// ---- Activation and drawing.

void CFFTWindow::ActivateWindow()
{
    CTraceLog::Append(wxT("CFFTWindow::ActivateWindow entered\n"));
    // Drops the zoom of an earlier visit before anything is calculated; the power range is then
    // fitted again below, once UpdateChannels has refilled m_spectrum.
    m_range.Reset();
    m_xy_chart->Show();
    m_xy_chart->GetParent()->Layout();
    Layout();
    UpdateChannels();
    // The first view shows the spectrum just calculated, not a power range of 0 to 1 that
    // its values may lie far above.
    if (m_channel)
        m_range.AutoScale(m_spectrum);
    // Without a document the map stays empty, and the chart is still given it, so that no titles
    // of an earlier visit remain.
    std::map<int, wxString> titles;
    if (m_document)
        m_document->GetChTitlesMap(titles);
    m_xy_chart->SetChTitles(titles, m_fft_ch);
    UpdateFnGrid();
    UpdateFFTfnGrid();
    CTraceLog::Append(wxT("CFFTWindow::ActivateWindow exited\n"));
}

// Finds the channel for m_fft_ch and passes it on. With no document or no match, m_channel becomes
// null and the chart gets no spectrum, while the title and the contents of m_spectrum stay as they
// were.
void CFFTWindow::UpdateChannels()
{
    CTraceLog::Append(wxString::Format(wxT("CFFTWindow::UpdateChannels: fft channel = %d \n"), m_fft_ch));
    m_channel = m_document ? m_document->FindDsplChannelByMappedIndex(m_fft_ch) : nullptr;
    CTraceLog::Append(wxString::Format(wxT("CFFTWindow::UpdateChannels: m_fft_ch = %x \n"), m_fft_ch));
    m_xy_chart->SetDsplChannel(m_channel);
    // The chart gets the address of the vector, not its values, so CalculateFFTArray can refill
    // m_spectrum afterwards without another call.
    m_fft_chart->SetDsplChannels(m_channel, m_channel ? &m_spectrum : nullptr);
    if (m_channel) {
        m_fft_title->SetLabel(wxString::Format(_("Power Spectrum of %s"), m_channel->GetTitle()));
        m_tool_sizer->Layout();
        CTraceLog::Append(m_fft_title->GetLabel() + wxT("\n"));
        CalculateFFTArray();
    }
    // Also set when no channel was found, so that both charts are redrawn without the old one.
    m_redraw_needed = true;
    CTraceLog::Append(wxT("CFFTWindow::UpdateChannels exited: \n"));
}

// Draws the trace, time labels, spectrum and time scroll bar in one pass. The label loop stops at
// the shorter of the two lists: with three texts, only labels 0 to 2 change.
void CFFTWindow::DrawGraph()
{
    if (m_document)
        m_document->SetDisplayTime(-1);
    m_xy_chart->UpdateOfflineGraphData();
    if (m_document) {
        wxArrayString labels;
        m_document->DataModule().GetTimeLabelArray(labels);
        for (size_t k = 0; k < 5 && k < labels.size(); ++k)
            m_time_labels[k]->SetLabel(labels[k]);
    }
    DrawFFTGraph();
    if (m_document)
        m_document->SetScrollbarPosition(m_time_scroll);
    CCentreWindow::DrawGraph();
}

void CFFTWindow::OnIdle(wxIdleEvent& event)
{
    // A full redraw already includes DrawFFTGraph, hence the else. Several changes between two
    // idle passes lead to one drawing. Skip lets other idle handling go on.
    if (m_redraw_needed)
        DrawGraph();
    else if (m_redraw_fft)
        DrawFFTGraph();
    event.Skip();
}

void CFFTWindow::UpdateYAxisLabels()
{
    m_xy_chart->UpdateYAxisLabels();
}

// Moves the cursors in the trace and requests a redraw, but calculates no spectrum, which keeps a
// drag cheap.
void CFFTWindow::TimeCursorsChange()
{
    if (!m_channel)
        return;
    m_xy_chart->OnCursorsChange();
    m_redraw_needed = true;
    m_redraw_fft = true;
}

void CFFTWindow::FFTgraphCursorsChanged()
{
    // Only the function values depend on the spectrum cursors, so neither chart is redrawn here.
    FillFFTfnValues();
}

void CFFTWindow::OnFFTTimeScroll(wxScrollEvent& event)
{
    if (m_document)
        m_document->SetScrollPosition(event);
    // Drawn directly instead of at idle, so that the trace follows the thumb. The document must
    // take the new position first, since the drawing reads from it.
    DrawGraph();
}

void CFFTWindow::OnFFTChChanged(wxCommandEvent&)
{
    // The choice is read from the chart and not from the event, so the chart must already hold the
    // new m_selected_ch. Unlike ActivateWindow, this handler neither resets nor autoscales
    // m_range.
    m_fft_ch = m_xy_chart->m_selected_ch;
    UpdateChannels();
}

void CFFTWindow::OnFftGraphMainMenuClick(wxCommandEvent&)
{
    wxMenu menu;
    menu.Append(ID_ADD_FFT_TITLE_TO_JOURNAL, _("Add Title to Journal \tCtrl+T"));
    menu.Append(ID_ADD_FFT_DATA_TO_JOURNAL, _("Add All Data to Journal \tCtrl+D"));
    // This command is handled by OnCopyGraph. The two journal commands above have no entry in this
    // class's event table and are left to the base class or a parent window.
    menu.Append(ID_COPY_GRAPH, _("Copy Graph"));
    menu.AppendSeparator();
    AppResources::ShowPopupMenu(this, menu);
}
