/*
 * Binds one display channel to a strip made of a trace, a value axis, a channel bar and a row of
 * values, and keeps these parts in step. SetDsplChannel binds or drops the channel, and the
 * commands that need one do nothing without it. Scale commands change the channel itself, then go
 * through Rescaled to UpdateYAxisLabels, which reads the new range back into the axis and redraws
 * the trace. UpdateFnGrid lines up the value columns first, and OnCursorsChange then writes the
 * values into their labels.
 */
#include "CXYwinChart.h"

#include "AppResources.h"
#include "CAwinFnHeader.h"
#include "CAxisPanel.h"
#include "CDisplayChannel.h"
#include "CDisplayScaling.h"
#include "CDisplaySettings.h"
#include "CListEntryNumber.h"
#include "CPlxDocument.h"
#include "CSweepGrid.h"
#include "CWindowPicture.h"
#include "CzvoChGraph.h"
#include "ChannelMenuIds.h"
#include "ChannelStripPictures.h"
#include "FN_STRUCT.h"
#include "ZvoColourConversion.h"
#include "zvoBitmapButton.h"

#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <vector>

// Shared by all charts of this class: UpdateFnGrid on one of them also moves the column at which
// the others start filling in OnCursorsChange.
int CXYwinChart::m_grid_fn_start_pos = 0;

wxIMPLEMENT_DYNAMIC_CLASS(CXYwinChart, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(CXYwinChart, wxPanel)
    EVT_BUTTON(ID_MENU_BUTTON, CXYwinChart::OnChButtonMainMenuClick)
    EVT_COMMAND(ID_GRAPH, wxEVT_ZVO_CHART_OFFSET_CHANGE, CXYwinChart::OnOffsetChange)
    EVT_COMBOBOX(ID_CH_COMBO, CXYwinChart::OnXychartChComboboxSelected)
    EVT_MENU(ID_COPY_GRAPH, CXYwinChart::OnCopyGraph)
    EVT_MENU(ID_ADD_CH_DATA_TO_JOURNAL, CXYwinChart::OnAddChDataToJournal)
    EVT_MENU(ID_ZOOM_IN, CXYwinChart::OnChButtonZoominClick)
    EVT_MENU(ID_AUTOSCALE, CXYwinChart::OnChButtonAutoscaleClick)
    EVT_MENU(ID_ZOOM_OUT, CXYwinChart::OnChButtonZoomoutClick)
    EVT_MENU(ID_SET_SCALE, CXYwinChart::OnChSetScale)
    EVT_MENU(ID_PREFERRED_SCALE, CXYwinChart::OnChPreferedScale)
    EVT_CONTEXT_MENU(CXYwinChart::OnContextMenu)
    EVT_MENU(ID_CH_COLOR, CXYwinChart::OnChangeColor)
    EVT_COMMAND(ID_Y_AXIS, wxEVT_ZVO_AXIS_AUTOSCALE, CXYwinChart::OnChButtonAutoscaleClick)
    EVT_COMMAND(ID_Y_AXIS, wxEVT_ZVO_AXIS_CHANGESCALE, CXYwinChart::OnAxisScaleChanged)
wxEND_EVENT_TABLE()
    // clang-format on

    CXYwinChart::CXYwinChart() = default;

CXYwinChart::CXYwinChart(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                         const wxSize& size, long style, const wxString& title)
{
    // Create builds the controls, so the title can be set only after it; until then m_title_text
    // is null.
    Create(document, parent, id, pos, size, style);
    m_title_text->SetLabel(title);
}

bool CXYwinChart::Create(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                         const wxSize& size, long style)
{
    m_document = document;
    m_dspl_channel = nullptr;
    m_selected_ch = 0;
    m_grid_label_height = 16;
    wxPanel::Create(parent, id, pos, size, style);
    CreateControls();
    Centre();
    return true;
}

void CXYwinChart::CreateControls()
{
    const float s = CDisplayScaling::Of(this);
    wxBoxSizer* panel_sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(panel_sizer);

    m_ch_bar = new wxPanel(this, ID_CH_BAR, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_ch_bar->SetBackgroundColour(wxColour(200, 200, 255));
    panel_sizer->Add(m_ch_bar, 0, wxEXPAND, 0);
    wxBoxSizer* bar_sizer = new wxBoxSizer(wxHORIZONTAL);
    m_ch_bar->SetSizer(bar_sizer);
    const int button = static_cast<int>(22 * s);
    bar_sizer->Add(new zvoBitmapButton(m_ch_bar, ID_MENU_BUTTON, wxBitmap(down_btn_xpm), wxDefaultPosition,
                                       wxSize(button, button), 0),
                   0, wxALIGN_CENTER_VERTICAL, 0);
    m_title_text = new wxStaticText(m_ch_bar, ID_TITLE_TEXT, _("X Axis"), wxDefaultPosition, wxSize(50, 16), 0);
    bar_sizer->Add(m_title_text, 0, wxALIGN_CENTER_VERTICAL, 0);
    const wxString first_item[] = {_("Channel 1")};
    m_ch_combo = new wxComboBox(m_ch_bar, ID_CH_COMBO, wxEmptyString, wxDefaultPosition, wxSize(110, -1), 1, first_item,
                                wxCB_READONLY);
    bar_sizer->Add(m_ch_combo, 0, wxALIGN_CENTER_VERTICAL, 0);
    // The combo box's real height, known only once it exists, replaces the 16 set in Create and
    // becomes the height of the value strip.
    m_grid_label_height = m_ch_combo->GetSize().GetHeight();
    m_fn_grid = new CSweepGrid(m_ch_bar, ID_FN_GRID, wxDefaultPosition, wxSize(-1, m_grid_label_height), wxWANTS_CHARS,
                               wxT("wxSheet"));
    // With no columns yet, OnCursorsChange has nothing to write until UpdateFnGrid has lined the
    // strip up.
    m_fn_grid->CreateGrid(0, 0);
    m_fn_grid->EnableEditing(false);
    bar_sizer->Add(m_fn_grid, 1, wxALIGN_CENTER_VERTICAL, 0);

    wxBoxSizer* body = new wxBoxSizer(wxHORIZONTAL);
    panel_sizer->Add(body, 1, wxEXPAND | wxTOP | wxLEFT, 1);
    m_y_axis = new CAxisPanel(this, ID_Y_AXIS, wxDefaultPosition, wxSize(static_cast<int>(70 * s), -1));
    m_y_axis->m_enable_menu = true;
    body->Add(m_y_axis, 0, wxEXPAND, 0);
    m_graph = new CzvoChGraph(this, ID_GRAPH, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxEmptyString);
    body->Add(m_graph, 1, wxEXPAND, 0);
    m_graph->m_x_axis_panel = nullptr;
    m_graph->m_y_axis_panel = m_y_axis;
    // Mouse events do not travel up to parent windows, so the release is caught on the graph
    // itself; an entry in the panel's event table would not see it.
    m_graph->Bind(wxEVT_LEFT_UP, &CXYwinChart::OnGraphLeftUp, this);
}

// ---- What the FFT window drives.

void CXYwinChart::SetChTitles(std::map<int, wxString>& titles, int selected)
{
    m_ch_combo->Clear();
    // The map runs in ascending index order, so titles for 3 and 7 are appended in that order. The
    // selection takes the position that Append returns, not the mapped index: 7 would select the
    // second item.
    for (const auto& [index, title] : titles) {
        const int item = CListEntryNumber::Append(m_ch_combo, title, index);
        if (index == selected)
            m_ch_combo->SetSelection(item);
    }
    if (selected < 0 && !m_ch_combo->IsListEmpty())
        m_ch_combo->SetSelection(0);
    m_selected_ch = selected;
}

int CXYwinChart::SetDsplChannel(CDisplayChannel* channel)
{
    // IsShown looks at this panel's own flag and not at its parents, so a strip inside a hidden
    // window still binds its channel. A dropped channel also hides the graph and makes UpdateCh
    // return at once.
    m_dspl_channel = IsShown() ? channel : nullptr;
    m_graph->Show(m_dspl_channel != nullptr);
    m_graph->SetDsplChannel(m_dspl_channel, nullptr);
    m_graph->SetNumCursors(2, false, 1, false);
    UpdateCh();
    return 0;
}

void CXYwinChart::UpdateCh()
{
    if (!m_dspl_channel)
        return;
    m_title_text->SetForegroundColour(ToWxColour(m_dspl_channel->GetLineColor()));
    AppResources::SetChBarBackgroundColour(m_ch_bar, m_dspl_channel);
    UpdateYAxisLabels();
    Refresh();
}

void CXYwinChart::UpdateYAxisLabels()
{
    if (!m_dspl_channel)
        return;
    const int divisions = m_document->GetDisplayWindow().p_display_settings
                              ? m_document->GetDisplayWindow().p_display_settings->m_num_minor_divisions
                              : 2;
    m_y_axis->SetTitleAndScaling(m_dspl_channel->m_units, m_dspl_channel->GetYMax(), m_dspl_channel->GetYMin(),
                                 AXIS_VERTICAL, divisions, false, wxT("%g"), *wxBLACK);
    m_graph->UpdateGraphData();
    Layout();
}

void CXYwinChart::UpdateFnGrid(int start)
{
    // Stored before the strip is filled, because OnCursorsChange below starts at this column.
    m_grid_fn_start_pos = start;
    if (!m_dspl_channel) {
        m_fn_grid->Hide();
    } else {
        m_fn_grid->Show();
        // The value strip's labels are the values: they are written by OnCursorsChange.
        CAwinFnHeader::LineUpValueStrip(m_fn_grid, m_document->GetDisplayWindow().p_awin_fn_struct_vector, start,
                                        m_grid_label_height);
    }
    // Showing or hiding the strip changes how the bar's room is shared out, so the bar needs a new
    // layout.
    m_ch_bar->Layout();
    OnCursorsChange();
    Refresh();
}

void CXYwinChart::OnCursorsChange()
{
    if (!m_dspl_channel || !m_document)
        return;
    wxArrayString values;
    m_document->GetAwinValueVector(m_dspl_channel, values);
    // The list of values and the grid may differ in length, so the shorter one ends the loop, and
    // a negative start counts as 0. With 6 values, 4 columns and a start of 1, columns 1 to 3 are
    // written.
    const int count = std::min(static_cast<int>(values.size()), m_fn_grid->GetNumberCols());
    for (int i = std::max(m_grid_fn_start_pos, 0); i < count; ++i)
        m_fn_grid->SetColLabelValue(i, values[static_cast<size_t>(i)]);
}

// Renews the trace and the values but leaves the axis alone; after a change of range
// UpdateYAxisLabels is needed instead.
void CXYwinChart::UpdateOfflineGraphData()
{
    if (!m_dspl_channel)
        return;
    m_graph->UpdateGraphData();
    OnCursorsChange();
}

wxBitmap CXYwinChart::CopyToBitmap()
{
    // Refresh only marks the window for painting, while Update paints it at once, so pending
    // changes are drawn before the picture is taken.
    Refresh(true);
    Update();
    return CWindowPicture::Of(this);
}

// Needs a document and a built graph, but does not depend on a bound channel.
void CXYwinChart::SetCursorPosition(long first, long second)
{
    // The trace shows the shared cursors, and the spectrum is taken between them.
    m_document->GetDisplayWindow().SetCursorPositions(first, second);
    m_graph->SetCursors(static_cast<float>(first), static_cast<float>(second));
}

// ---- The channel menu and its commands.

void CXYwinChart::ShowChannelMenu()
{
    if (!m_dspl_channel)
        return;
    wxMenu menu;
    menu.Append(ID_ADD_CH_DATA_TO_JOURNAL, _("Add Ch. Data to Journal"));
    // This id has no entry in the event table above, so the command passes on to the parent
    // windows.
    menu.Append(ID_ADD_TITLE_TO_JOURNAL, _("Add Title to Journal \tCtrl+T"));
    menu.AppendSeparator();
    AppResources::CreateXYChannelMenu(&menu, true, m_dspl_channel->IsInverted());
    AppResources::ShowPopupMenu(this, menu);
}

void CXYwinChart::OnChButtonMainMenuClick(wxCommandEvent&)
{
    ShowChannelMenu();
}

void CXYwinChart::OnContextMenu(wxContextMenuEvent&)
{
    ShowChannelMenu();
}

void CXYwinChart::OnOffsetChange(wxCommandEvent&)
{
    UpdateYAxisLabels();
}

void CXYwinChart::OnXychartChComboboxSelected(wxCommandEvent& event)
{
    // Updated before the event goes on, so that a parent handling the choice finds the new value
    // here.
    m_selected_ch = CListEntryNumber::Selected(m_ch_combo, m_selected_ch);
    event.Skip();
}

void CXYwinChart::OnCopyGraph(wxCommandEvent&)
{
    // Opening can fail, for instance while another program holds the clipboard; nothing is copied
    // then.
    if (!wxTheClipboard->Open())
        return;
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxBitmapDataObject(CopyToBitmap()));
    wxTheClipboard->Close();
}

void CXYwinChart::OnAddChDataToJournal(wxCommandEvent& event)
{
    // The document learns which channel is meant before the event goes on to a handler further up.
    if (m_dspl_channel && m_document)
        m_document->SetSelectedChannel(m_dspl_channel->m_mapped_index);
    event.Skip();
}

void CXYwinChart::Rescaled()
{
    UpdateYAxisLabels();
}

// Defined in this source file and not in the header, so only code here can use it.
template <class Change> void CXYwinChart::ChangeScale(Change change)
{
    if (!m_dspl_channel)
        return;
    change(*m_dspl_channel);
    Rescaled();
}

void CXYwinChart::OnChButtonZoominClick(wxCommandEvent&)
{
    ChangeScale([](CDisplayChannel& channel) { channel.ZoomIn(); });
}

void CXYwinChart::OnChButtonAutoscaleClick(wxCommandEvent&)
{
    ChangeScale([](CDisplayChannel& channel) { channel.AutoScale(false); });
}

void CXYwinChart::OnChButtonZoomoutClick(wxCommandEvent&)
{
    ChangeScale([](CDisplayChannel& channel) { channel.ZoomOut(); });
}

void CXYwinChart::OnChSetScale(wxCommandEvent&)
{
    // A false result leaves the axis and the trace untouched.
    if (m_dspl_channel && AppResources::SetChannelScale(this, m_dspl_channel))
        Rescaled();
}

void CXYwinChart::OnChPreferedScale(wxCommandEvent&)
{
    ChangeScale([](CDisplayChannel& channel) { channel.SetPreferedScale(); });
}

void CXYwinChart::OnAxisScaleChanged(wxCommandEvent&)
{
    // The range is taken from the axis panel, and Rescaled then writes the channel's own range
    // back to it, so the axis ends up showing what the channel holds.
    ChangeScale([this](CDisplayChannel& channel) { channel.SetScale(m_y_axis->m_max, m_y_axis->m_min); });
}

void CXYwinChart::OnChangeColor(wxCommandEvent&)
{
    if (!m_dspl_channel)
        return;
    const wxColour colour = AppResources::ChangeColor(this, ToWxColour(m_dspl_channel->GetLineColor()));
    m_dspl_channel->SetLineColor(ToZvoColour(colour));
    // The graph is handed the channel again after the colour change, and UpdateCh then recolours
    // the title and the bar.
    m_graph->SetDsplChannel(m_dspl_channel, nullptr);
    UpdateCh();
}

void CXYwinChart::OnGraphLeftUp(wxMouseEvent& event)
{
    // The held cursor is read before Skip passes the release on to the graph's own handler.
    // Queuing delays the button event until that handler is done; wxQueueEvent takes ownership of
    // it.
    if (m_dspl_channel && (m_graph->m_active_cursor == 1 || m_graph->m_active_cursor == 2))
        wxQueueEvent(m_graph, new wxCommandEvent(wxEVT_BUTTON, ID_GRAPH));
    event.Skip();
}
