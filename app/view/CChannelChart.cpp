// The channel strip's controls, its layout and the updates by which the chart panel keeps
// it in step with data, cursors and recording.
#include "CChannelChart.h"

#include "AppResources.h"
#include "CAxisPanel.h"
#include "CDisplayChannel.h"
#include "CDisplayScaling.h"
#include "CDisplaySettings.h"
#include "CPlxDocument.h"
#include "CWindowPicture.h"
#include "CZvoScopeMultiChart.h"
#include "ChannelStripPictures.h"
#include "CzvoChGraph.h"
#include "FN_STRUCT.h"
#include "ZvoColourConversion.h"
#include "wxClickText.h"
#include "zvoBitmapButton.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cmath>

// Builds one strip of controls and keeps it in step with the display channel attached to it.
// CreateControls picks the parts by m_host_type: host 0 gets a read-out label and zoom buttons,
// the other hosts a function grid, and host 2 a sweep chart in place of the trace graph.
// SetDsplChannel attaches or drops the channels; UpdateCh, UpdateYAxisLabels and
// UpdateCursorValues then push the channel's state into labels, axis and chart. Some updates can
// leave the chart's repaint pending in two flags until PaintKeptChart draws it. CopyToBitmap has
// the same parts draw themselves into an image.
wxIMPLEMENT_DYNAMIC_CLASS(CChannelChart, wxPanel);

// Window id of the strip that a menu command is meant for. Create sets it, and the handlers set it
// again before they pop up a menu, because there is one value for all strips.
int CChannelChart::m_current_ch_id = -1;
// 1 after a click on the new-function button, 0 after a click on the mode or units label, so a
// choice made in the menu can be told apart by where it came from.
int CChannelChart::m_ch_fn_add = 0;
// Index of the first function column that is shown. Being static, a start set through UpdateFnGrid
// on one strip is also used by the next SetDsplChannel on another.
int CChannelChart::m_grid_fn_start_pos = 0;
bool CChannelChart::m_show_channel_bar = true;

namespace {

// The icons are scaled to the bar unit only on screens scaled by more than this.
constexpr float STRIP_ICON_SCALING_LIMIT = 1.2f;
constexpr int STRIP_NUM_ICONS = 5;

// The result is truncated, not rounded: 22 pixels at a scaling of 1.25 give 27.5 and become 27.
int StripScaled(const wxWindow* window, double pixels)
{
    return static_cast<int>(pixels * CDisplayScaling::Of(window));
}

const CDisplaySettings& StripDisplaySettings(const CDisplayWindow& window)
{
    // Static because the function returns a reference, which must stay valid after the call when
    // the window has no settings of its own.
    static const CDisplaySettings defaults;
    return window.p_display_settings ? *window.p_display_settings : defaults;
}

} // namespace

CChannelChart::CChannelChart() = default;

CChannelChart::CChannelChart(int host_type, CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style)
    : m_host_type(host_type), m_document(document)
{
    // The host type and document are already set by the initializer list at this point. That order
    // matters, since Create runs CreateControls, which chooses the controls by m_host_type. A
    // strip made with the default constructor has no controls until Create is called on it.
    Create(parent, id, pos, size, style);
}

bool CChannelChart::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The strip's parts start empty by their member defaults; the controls fill them in.
    m_current_ch_id = id;
    wxPanel::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    Centre(wxBOTH);
    return true;
}

int CChannelChart::BarUnit() const
{
    return StripScaled(this, 22);
}

void CChannelChart::CreateControls()
{
    wxBoxSizer* strip_sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(strip_sizer);
    m_channel_bar = new wxPanel(this, ID_CHANNEL_BAR, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxT("panel"));
    strip_sizer->Add(m_channel_bar, 0, wxEXPAND, 0);
    wxBoxSizer* bar_sizer = new wxBoxSizer(wxHORIZONTAL);
    m_channel_bar->SetSizer(bar_sizer);

    // The position in this array is the icon's number: 0 is the menu button, 1 to 4 are referred
    // to by the button table in CreateHostZeroBar.
    const char* const* const images[STRIP_NUM_ICONS] = {down_btn_xpm, Zoomin_small_xpm, autoscale_xpm,
                                                        Zoomout_small_xpm, fx_icon_xpm};
    const int b = BarUnit();
    wxBitmap icons[STRIP_NUM_ICONS];
    for (int k = 0; k < STRIP_NUM_ICONS; ++k) {
        wxImage image(images[k]);
        // At a scaling of 1.1 the button side is 24 pixels but the icon keeps its own size; at 1.5
        // both become 33.
        if (CDisplayScaling::Of(this) > STRIP_ICON_SCALING_LIMIT)
            image.Rescale(b, b, wxIMAGE_QUALITY_NORMAL);
        icons[k] = wxBitmap(image);
    }
    bar_sizer->Add(new zvoBitmapButton(m_channel_bar, ID_MENU_BUTTON, icons[0], wxDefaultPosition, wxSize(b, b), 0), 0,
                   wxALIGN_CENTER_VERTICAL, 0);
    if (m_host_type == 0)
        CreateHostZeroBar(bar_sizer, icons);
    else
        CreateAnalysisBar(bar_sizer);
    // Either bar builder has set m_title_text by now. BuildFnGrid later uses this height for the
    // grid's column labels, so that title and values line up.
    m_title_height = m_title_text->GetSize().GetHeight();

    wxBoxSizer* body = new wxBoxSizer(wxHORIZONTAL);
    strip_sizer->Add(body, 1, wxEXPAND | wxTOP | wxLEFT, 1);
    m_y_axis = new CAxisPanel(this, ID_Y_AXIS, wxDefaultPosition, wxSize(StripScaled(this, 70), -1), 0);
    body->Add(m_y_axis, 0, wxEXPAND | wxLEFT, 2);
    m_y_axis->m_enable_menu = true;
    // One of m_scope_chart and m_ch_graph is set and the other stays null, while m_chart points at
    // whichever was made. Shared code goes through m_chart; code that needs a trace graph has to
    // test m_ch_graph first.
    if (m_host_type == 2) {
        m_scope_chart =
            new CZvoScopeMultiChart(this, ID_CHART, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxEmptyString);
        m_chart = m_scope_chart;
    } else {
        m_ch_graph = new CzvoChGraph(this, ID_CHART, wxDefaultPosition, wxDefaultSize, 0, wxEmptyString);
        m_chart = m_ch_graph;
    }
    m_chart->SetBackgroundColour(wxColour(255, 255, 255, 255));
    body->Add(m_chart, 1, wxEXPAND | wxLEFT, 2);
    m_chart->m_y_axis_panel = m_y_axis;
    m_chart->m_x_axis_panel = nullptr;
    // No channel is attached during creation, so this call only sets the bar's background and
    // returns.
    UpdateCh();
}

void CChannelChart::CreateHostZeroBar(wxSizer* bar_sizer, const wxBitmap* icons)
{
    const int b = BarUnit();
    m_title_text = new wxClickText(m_channel_bar, ID_TITLE_TEXT, _("Title"), wxDefaultPosition, wxDefaultSize,
                                   wxTAB_TRAVERSAL, wxT("staticText"));
    bar_sizer->Add(m_title_text, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    m_mode_text = new wxClickText(m_channel_bar, ID_MODE_TEXT, wxT("Mode"), wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL, wxT("staticText"));
    m_mode_text->SetToolTip(_("Raw Data Channel"));
    bar_sizer->Add(m_mode_text, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);

    // One row of the button table. The icon is an index into the icons array, while flags and
    // border go to the sizer item.
    struct StripButton
    {
        int id;
        int icon;
        const char* tooltip;
        int flags;
        int border;
    };
    const StripButton buttons[] = {
        {ID_ZOOM_IN_BUTTON, 1, "Zoom In", wxLEFT, 5},
        {ID_AUTOSCALE_BUTTON, 2, "AutoScale", wxLEFT | wxRIGHT, 7},
        {ID_ZOOM_OUT_BUTTON, 3, "Zoom Out", wxRIGHT, 5},
        {ID_NEW_FN_BUTTON, 4, "Create a new Channel with the required function", 0, 0},
    };
    for (const StripButton& s : buttons) {
        zvoBitmapButton* button =
            new zvoBitmapButton(m_channel_bar, s.id, icons[s.icon], wxDefaultPosition, wxSize(b, b), wxTAB_TRAVERSAL);
        // The table holds plain strings, so the translation is looked up here at run time rather
        // than with _() in the table.
        button->SetToolTip(wxGetTranslation(s.tooltip));
        bar_sizer->Add(button, 0, wxALIGN_CENTER_VERTICAL | s.flags, s.border);
        if (s.id == ID_NEW_FN_BUTTON)
            m_new_fn_button = button;
    }
    // Takes up the free width and so pushes the read-out to the right end of the bar.
    bar_sizer->AddStretchSpacer(1);
    // The fixed width and wxST_NO_AUTORESIZE keep the label's size independent of its text, so a
    // new read-out needs no layout of the bar. UpdateOnlineGraphData relies on this.
    m_units_text =
        new wxClickText(m_channel_bar, ID_UNITS_TEXT, wxT("V2-V1 = 5.0000"), wxDefaultPosition, wxSize(200, b),
                        wxTAB_TRAVERSAL | wxALIGN_RIGHT | wxST_NO_AUTORESIZE, wxT("staticText"));
    m_units_text->SetHelpText(_("Set Units..."));
    m_units_text->SetToolTip(_("Set Units..."));
    bar_sizer->Add(m_units_text, 0, wxALIGN_CENTER_VERTICAL, 0);
}

void CChannelChart::CreateAnalysisBar(wxSizer* bar_sizer)
{
    const int b = BarUnit();
    // A fixed size here leaves the rest of the bar to the grid, which is added with proportion 1.
    m_title_text = new wxClickText(m_channel_bar, ID_TITLE_TEXT, _("Title"), wxDefaultPosition,
                                   wxSize(StripScaled(this, 100), b), wxST_NO_AUTORESIZE, wxT("staticText"));
    bar_sizer->Add(m_title_text, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_fn_grid = new wxGrid(m_channel_bar, ID_FN_GRID, wxDefaultPosition, wxSize(-1, b), 0, wxT("wxSheet"));
    bar_sizer->Add(m_fn_grid, 1, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    // Shown once it has its columns (UpdateFnGrid).
    m_fn_grid->Hide();
}

// ---- Channels.

int CChannelChart::SetDsplChannel(CDisplayChannel* channel, CDisplayChannel* second)
{
    m_p_second_channel = second;
    // The chart takes its channels first: the bar's state goes to their window, and the
    // channels it had may be gone.
    m_chart->SetDsplChannel(IsShown() ? channel : nullptr, IsShown() ? second : nullptr);
    // The strip's own shown state decides, so the panel must show or hide the strip before this
    // call. A hidden strip drops both pointers whatever was passed in, and so cannot keep one to a
    // channel that is deleted later.
    if (IsShown()) {
        m_p_display_channel = channel;
        m_p_second_channel = second;
        m_chart->Show();
        if (m_host_type == 0) {
            m_channel_bar->Show(m_show_channel_bar);
            m_chart->SetChBarVisibility(m_show_channel_bar);
            Layout();
        } else {
            m_channel_bar->Show();
        }
    } else {
        m_p_display_channel = nullptr;
        m_p_second_channel = nullptr;
        m_chart->Hide();
    }
    // Without a channel the axis keeps the background colour it had.
    if (m_p_display_channel)
        m_y_axis->m_bg_colour =
            ToWxColour(StripDisplaySettings(m_p_display_channel->Window()).GetCurrentBackGroundColor());
    // The new channel may belong to a window with other functions, so the columns are rebuilt,
    // starting at the shared first column.
    if (m_host_type != 0)
        UpdateFnGrid(m_grid_fn_start_pos);
    UpdateCh();
    return 0;
}

void CChannelChart::ShowChannelBar(bool show)
{
    // Strips of the other hosts keep their bar whatever is asked, and leave the shared flag as it
    // is.
    if (m_host_type != 0) {
        m_channel_bar->Show();
        return;
    }
    m_show_channel_bar = show;
    m_channel_bar->Show(show);
    m_chart->SetChBarVisibility(show);
    Layout();
}

void CChannelChart::UpdateCh()
{
    AppResources::SetChBarBackgroundColour(m_channel_bar, m_p_display_channel);
    if (!m_p_display_channel)
        return;
    // With a second channel both titles are joined, for instance "A & B", and drawn in the line
    // colour of the first.
    wxString title = m_p_display_channel->GetTitleAndPrefix();
    if (m_p_second_channel)
        title += wxT(" & ") + m_p_second_channel->GetTitleAndPrefix();
    m_title_text->SetLabelText(title);
    const wxColour line = ToWxColour(m_p_display_channel->GetLineColor());
    m_title_text->SetForegroundColour(line);
    if (m_host_type == 0) {
        m_mode_text->SetLabelText(m_p_display_channel->m_fn_raw_ch_info);
        m_units_text->SetForegroundColour(line);
        m_chart->UpdateGraphData();
        // The title and mode labels may have changed width, so the controls beside them have to be
        // placed again.
        m_channel_bar->Layout();
    }
    m_channel_bar->Refresh();
    UpdateYAxisLabels();
}

void CChannelChart::UpdateYAxisLabels()
{
    if (!m_p_display_channel)
        return;
    m_y_axis->SetTitleAndScaling(
        m_p_display_channel->m_units, m_p_display_channel->GetYMax(), m_p_display_channel->GetYMin(), AXIS_VERTICAL,
        StripDisplaySettings(m_p_display_channel->Window()).m_num_minor_divisions, false, wxT("%g"), *wxBLACK);
    // The limits shown on the axis are also those the curve is drawn with, so the chart is brought
    // up to date together with the labels. The scale commands depend on this.
    m_chart->UpdateGraphData();
}

void CChannelChart::BuildFnGrid(int num_functions, int first)
{
    // CreateGrid may be called only once on a wxGrid. Later changes go through AppendCols and
    // DeleteCols: going from 8 columns to 5 calls DeleteCols(5, 3), which removes the last three.
    if (!m_fn_grid->GetTable())
        m_fn_grid->CreateGrid(0, num_functions);
    const int have = m_fn_grid->GetNumberCols();
    if (have < num_functions)
        m_fn_grid->AppendCols(num_functions - have);
    else if (have > num_functions)
        m_fn_grid->DeleteCols(num_functions, have - num_functions);
    m_fn_grid->EnableEditing(false);
    m_fn_grid->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
    // Lowers the grid's general limit first; otherwise wxGrid would not accept the small widths
    // set per column below.
    m_fn_grid->SetColMinimalAcceptableWidth(0);
    // The grid has no rows. The values appear as column labels, so the label height is the whole
    // visible height.
    m_fn_grid->SetColLabelSize(m_title_height);
    m_fn_grid->SetRowLabelSize(1);
    const std::vector<FN_STRUCT>& functions = *m_p_display_channel->Window().p_awin_fn_struct_vector;
    // Columns before the first are narrowed to 0 rather than deleted, so column i stays function
    // i. With 6 functions and first at 2, columns 0 and 1 vanish and 2 to 5 get their stored
    // widths.
    for (int i = 0; i < num_functions; ++i) {
        if (i < first) {
            m_fn_grid->SetColMinimalWidth(i, 0);
            m_fn_grid->SetColSize(i, 0);
        } else {
            m_fn_grid->SetColMinimalWidth(i, 5);
            m_fn_grid->SetColSize(i, functions[static_cast<size_t>(i)].column_width);
        }
    }
}

void CChannelChart::UpdateFnGrid(int first)
{
    if (m_host_type == 0)
        return;
    m_grid_fn_start_pos = first;
    if (m_p_display_channel && m_p_display_channel->Window().p_awin_fn_struct_vector) {
        m_fn_grid->Show();
        BuildFnGrid(static_cast<int>(m_p_display_channel->Window().p_awin_fn_struct_vector->size()), first);
    } else {
        m_fn_grid->Hide();
    }
    m_channel_bar->Layout();
    // Writes the values into the columns now shown; UpdateCursorValues skips those before the
    // start, so their labels may be out of date until this call.
    OnCursorsChange();
    Refresh(true);
}

// ---- Cursors, data and recording.

void CChannelChart::OnCursorsChange()
{
    UpdateCursorValues(false);
}

void CChannelChart::RepaintChart(bool panel_paints)
{
    // Leaves m_chart_kept_whole alone. A cursor update that follows KeepWholeChart therefore does
    // not reduce the pending whole repaint to a cursors-only one.
    if (panel_paints && m_ch_graph)
        m_chart_kept = true;
    else
        m_chart->Refresh();
}

bool CChannelChart::PaintKeptChart()
{
    if (!m_chart_kept)
        return false;
    // The kind of repaint is read before both flags are cleared, so each kept repaint is drawn
    // once. m_ch_graph needs no test here, because the flag is set only for strips that have a
    // trace graph.
    const bool cursors_only = !m_chart_kept_whole;
    m_chart_kept = false;
    m_chart_kept_whole = false;
    return m_ch_graph->PaintOnScreen(cursors_only);
}

// Callers must check m_ch_graph before calling this, as PaintKeptChart uses it without a test.
void CChannelChart::KeepWholeChart()
{
    m_chart_kept = true;
    m_chart_kept_whole = true;
}

void CChannelChart::UpdateCursorValues(bool panel_paints)
{
    if (!m_p_display_channel)
        return;
    if (m_host_type != 0) {
        wxArrayString values;
        if (m_document)
            m_document->GetAwinValueVector(m_p_display_channel, values);
        const int columns = m_fn_grid->GetTable() ? m_fn_grid->GetNumberCols() : 0;
        const int count = m_p_display_channel->Window().p_awin_fn_struct_vector
                              ? static_cast<int>(m_p_display_channel->Window().p_awin_fn_struct_vector->size())
                              : 0;
        bool changed = false;
        // Functions, delivered values and grid columns can differ in number, so the loop stops at
        // the smallest. With 6 functions, 6 columns, 4 values and a start of 2, only columns 2 and
        // 3 are written.
        for (int i = std::max(0, m_grid_fn_start_pos); i < count && i < static_cast<int>(values.size()) && i < columns;
             ++i) {
            const wxString& value = values[static_cast<size_t>(i)];
            if (m_fn_grid->GetColLabelValue(i) != value) {
                m_fn_grid->SetColLabelValue(i, value);
                changed = true;
            }
        }
        // The grid takes a new label without showing it.
        if (changed)
            m_fn_grid->GetGridColLabelWindow()->Refresh();
        RepaintChart(panel_paints);
        return;
    }
    // Host 0 is created with a trace graph, so m_ch_graph is set here. With no cursors neither the
    // read-out nor the chart is touched.
    if (m_ch_graph->m_num_cursors >= 1) {
        m_units_text->SetLabelText(m_p_display_channel->GetValueUnitsString(false));
        RepaintChart(panel_paints);
    }
}

void CChannelChart::SetDualCursors()
{
    m_chart->SetNumCursors(2, true, 5, false);
}

void CChannelChart::MoveCursor(int step)
{
    if (m_document)
        m_document->GetDisplayWindow().MoveCursor(step);
}

void CChannelChart::ShowMediaCursor(bool show)
{
    if (m_document)
        m_document->GetDisplayWindow().m_show_media_cursor = show;
}

void CChannelChart::ShowAverageSweep(bool show)
{
    if (m_scope_chart)
        m_scope_chart->Window().m_show_average_sweep = show;
}

void CChannelChart::UpdateOfflineGraphData(bool panel_paints)
{
    if (!m_p_display_channel)
        return;
    // The data has changed and not just the cursors, so the whole chart is kept for repainting,
    // and the cursor update below leaves it that way.
    if (panel_paints && m_ch_graph) {
        m_chart->InvalidateDrawing();
        KeepWholeChart();
    } else {
        m_chart->UpdateGraphData();
    }
    UpdateCursorValues(panel_paints);
}

void CChannelChart::UpdateOnlineGraphData(bool panel_paints)
{
    // Only host 0 has the read-out label written below; m_units_text is null on the other strips.
    if (m_host_type != 0 || !m_p_display_channel)
        return;
    // An unchanged text is not handed to the toolkit, which would redraw the label.
    const wxString text = m_p_display_channel->GetValueUnitsString(true);
    if (text != m_units_text->GetLabelText())
        m_units_text->SetLabelText(text);
    // Set ahead of both branches, so the flag is in place by the time the chart is painted, by the
    // panel or by the toolkit.
    m_chart->m_redraw_data = 1;
    if (panel_paints && m_ch_graph)
        KeepWholeChart();
    else
        m_chart->Refresh(false);
}

void CChannelChart::OnRecordingStarted()
{
    // While this is set, the mode, units and new-function menus do not open, and autoscaling is
    // told that recording is under way.
    m_recording = true;
    m_chart->SetNumCursors(0, true, 5, true);
    // Null on strips of hosts 1 and 2, whose bar has no such button.
    if (m_new_fn_button)
        m_new_fn_button->Disable();
}

void CChannelChart::OnRecordingStopped()
{
    m_recording = false;
    m_chart->SetNumCursors(2, true, 5, false);
    if (m_new_fn_button)
        m_new_fn_button->Enable();
}

void CChannelChart::OnFileChanged()
{
    UpdateYAxisLabels();
}

// ---- The strip's image.

// Reading the screen back does not work on every display server, so the strip's parts
// draw themselves into the image at their places: the bar and its controls, the axis and
// the chart.
void CChannelChart::DrawParts(wxDC& dc)
{
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (m_channel_bar->IsShown()) {
        const wxRect bar = m_channel_bar->GetRect();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(m_channel_bar->GetBackgroundColour()));
        dc.DrawRectangle(bar);
        for (wxWindow* child : m_channel_bar->GetChildren()) {
            if (!child->IsShown())
                continue;
            // A child's position counts from the bar and the bar's from the strip, so their sum is
            // the place in the image.
            const wxPoint at = bar.GetPosition() + child->GetPosition();
            if (zvoBitmapButton* button = dynamic_cast<zvoBitmapButton*>(child)) {
                // The button draws from its own top left corner, so the origin is moved there for
                // the call. It must be set back, or everything drawn afterwards would be shifted.
                dc.SetDeviceOrigin(at.x, at.y);
                button->Render(dc);
                dc.SetDeviceOrigin(0, 0);
            } else if (wxStaticText* label = dynamic_cast<wxStaticText*>(child)) {
                CWindowPicture::DrawLabel(dc, *label, at);
            } else if (wxGrid* grid = dynamic_cast<wxGrid*>(child)) {
                CWindowPicture::DrawGridLabels(dc, *grid, at);
            }
        }
    }
    if (m_y_axis->IsShown()) {
        // The axis may not have drawn its bitmap yet, so it is asked for one before it is left
        // out.
        if (!m_y_axis->m_bitmap.IsOk())
            m_y_axis->UpdateLabels();
        if (m_y_axis->m_bitmap.IsOk())
            dc.DrawBitmap(m_y_axis->m_bitmap, m_y_axis->GetPosition());
    }
    if (m_chart->IsShown() && m_chart->GetClientSize().x > 0 && m_chart->GetClientSize().y > 0)
        dc.DrawBitmap(m_chart->GetBitmap(), m_chart->GetPosition());
}

wxBitmap CChannelChart::CopyToBitmap()
{
    // Refresh only marks the strip as needing paint; Update carries that out at once, so the parts
    // are current when they are drawn below.
    Refresh();
    Update();
    const wxSize size = GetClientSize();
    // A bitmap needs a width and height of at least 1, which a strip without a layout may not
    // have.
    wxBitmap bitmap(std::max(size.x, 1), std::max(size.y, 1), 24);
    wxMemoryDC dc(bitmap);
    DrawParts(dc);
    // The bitmap has to be released from the DC before it is handed on, since one still selected
    // may not be used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}
