/*
 * Pairs a chart with a panel of value axes and applies menu commands to one main channel.
 * SetDsplChannels loads both children from a view and keeps the channel the chart hands back;
 * until there is one, the update methods and the channel commands do nothing. Invert, colour and
 * scale each change that channel and then go through UpdateYAxisLabels, so that traces and axes
 * are redrawn together. Copying takes a picture of the whole panel and puts it on the clipboard.
 */
#include "CAwinMultiChart.h"

#include "AppResources.h"
#include "CDisplayChannel.h"
#include "CDisplayScaling.h"
#include "CMultiYAxisPanel.h"
#include "CPlxDocument.h"
#include "CWindowPicture.h"
#include "CZvoBaseChart.h"
#include "CZvoColour.h"
#include "CZvoMultiChart.h"
#include "ChannelMenuIds.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <initializer_list>

wxIMPLEMENT_CLASS(CAwinMultiChart, wxPanel);

CAwinMultiChart::CAwinMultiChart(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel")), m_document(document)
{
    // The controls come first because CreateControls sets the sizer that the fitting below uses.
    CreateControls();
    BindEvents();
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

void CAwinMultiChart::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 1, wxEXPAND | wxTOP | wxLEFT, 1);
    // Only the 70 pixels scale, the 5 do not: at a scaling of 1.5 the axis panel is 110 wide.
    m_axis_panel = new CMultiYAxisPanel(this, ID_AXIS_PANEL, wxDefaultPosition,
                                        wxSize(int(70 * CDisplayScaling::Of(this) + 5), -1), wxTAB_TRAVERSAL);
    m_axis_panel->SetHelpText(_("Click here to Set Scale"));
    m_axis_panel->SetToolTip(_("Scale"));
    row->Add(m_axis_panel, 0, wxEXPAND | wxRIGHT, 0);
    m_chart = new CZvoMultiChart(this, ID_CHART, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxEmptyString, 0);
    m_chart->SetBackgroundColour(wxColour(255, 255, 255, 255));
    row->Add(m_chart, 1, wxEXPAND, 0);
}

void CAwinMultiChart::BindEvents()
{
    // When the chart reports a changed offset, the axes beside it have to be drawn again to match
    // the traces.
    Bind(
        wxEVT_ZVO_CHART_OFFSET_CHANGE, [this](wxCommandEvent&) { UpdateYAxisLabels(); }, ID_CHART);
    Bind(wxEVT_CONTEXT_MENU, &CAwinMultiChart::OnContextMenu, this);
    Bind(wxEVT_SIZE, [](wxSizeEvent& event) { event.Skip(); });
    Bind(wxEVT_MENU, &CAwinMultiChart::OnCopyGraph, this, ID_COPY_GRAPH);
    Bind(wxEVT_MENU, &CAwinMultiChart::OnInvert, this, ID_CH_INVERT);
    Bind(wxEVT_MENU, &CAwinMultiChart::OnColour, this, ID_CH_COLOR);
    for (int id : {ID_SET_SCALE, ID_PREFERRED_SCALE, ID_ZOOM_IN, ID_AUTOSCALE, ID_ZOOM_OUT})
        Bind(wxEVT_MENU, &CAwinMultiChart::OnScale, this, id);
}

void CAwinMultiChart::SetDsplChannels(CMainWinChView* view)
{
    // The pointer is borrowed and stays in use until the next call, so a new view must be loaded
    // before the old view's channels go away.
    m_main_channel = m_chart->SetDsplChannels(view);
    m_axis_panel->SetDsplChannels(view);
}

void CAwinMultiChart::UpdateOfflineGraphData()
{
    if (m_main_channel)
        m_chart->UpdateGraphData();
}

void CAwinMultiChart::UpdateYAxisLabels()
{
    if (!m_main_channel)
        return;
    m_chart->UpdateGraphData();
    m_axis_panel->Refresh();
    Layout();
}

wxBitmap CAwinMultiChart::CopyToBitmap()
{
    // Refresh only marks the panel for painting; Update paints it at once, so that the screen
    // picture shows the current state.
    Refresh();
    Update();
    wxBitmap bitmap = CWindowPicture::FromScreen(this);
    wxMemoryDC memory(bitmap);
    // The screen gives nothing back for a window it never showed; the children then draw
    // their own pictures at their places.
    const wxBitmap traces = m_chart->GetBitmap();
    if (traces.IsOk())
        memory.DrawBitmap(traces, m_chart->GetPosition(), false);
    // Releases the bitmap from the DC before it is returned, since a bitmap still selected into
    // one DC cannot be used freely elsewhere.
    memory.SelectObject(wxNullBitmap);
    return bitmap;
}

void CAwinMultiChart::OnContextMenu(wxContextMenuEvent&)
{
    if (!m_main_channel)
        return;
    wxMenu menu;
    menu.Append(ID_ADD_CH_DATA_TO_JOURNAL, _("Add Ch. Data to Journal"));
    menu.Append(ID_ADD_TITLE_TO_JOURNAL, _("Add Title to Journal \tCtrl+T"));
    menu.Append(ID_ADD_ALL_DATA_TO_JOURNAL, _("Add All Data to Journal \tCtrl+D"));
    menu.AppendSeparator();
    AppResources::CreateChannelMenu(&menu, m_main_channel->m_ch_type, false, m_main_channel->IsInverted(), false, true,
                                    nullptr);
    // The lookup comes first because wxMenu::Enable asserts on an id that the menu does not hold.
    for (int id : {ID_CH_HIDE, ID_CH_MINIMIZE, ID_CH_RESTORE_SIZE, ID_CH_DELETE, ID_CH_TITLE, ID_UNITS_MENU}) {
        if (menu.FindChildItem(id))
            menu.Enable(id, false);
    }
    AppResources::ShowPopupMenu(this, menu);
}

void CAwinMultiChart::OnCopyGraph(wxCommandEvent&)
{
    // Opening fails while another program holds the clipboard; the command then ends without
    // copying.
    if (!wxTheClipboard->Open())
        return;
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxBitmapDataObject(CopyToBitmap()));
    wxTheClipboard->Close();
}

void CAwinMultiChart::OnInvert(wxCommandEvent&)
{
    if (!m_main_channel)
        return;
    // The document and the display channel are each told to invert; without a document only the
    // displayed channel turns over.
    if (m_document)
        m_document->InvertChannel(m_main_channel->m_ch_type, m_main_channel->m_mapped_index);
    m_main_channel->Invert();
    UpdateYAxisLabels();
}

void CAwinMultiChart::OnColour(wxCommandEvent&)
{
    if (!m_main_channel)
        return;
    // Only red, green and blue pass to the colour dialog and back.
    const CZvoColour old = m_main_channel->GetLineColor();
    const wxColour chosen = AppResources::ChangeColor(this, wxColour(old.Red(), old.Green(), old.Blue()));
    m_main_channel->SetLineColor(CZvoColour(chosen.Red(), chosen.Green(), chosen.Blue()));
    UpdateYAxisLabels();
}

void CAwinMultiChart::OnScale(wxCommandEvent& event)
{
    if (!m_main_channel)
        return;
    switch (event.GetId()) {
    case ID_SET_SCALE:
        AppResources::SetChannelScale(this, m_main_channel);
        break;
    case ID_PREFERRED_SCALE:
        m_main_channel->SetPreferedScale();
        break;
    case ID_ZOOM_IN:
        m_main_channel->ZoomIn();
        break;
    case ID_AUTOSCALE:
        m_main_channel->AutoScale(false);
        break;
    // Of the ids bound in BindEvents only ID_ZOOM_OUT gets here. Another id bound to this handler
    // would zoom out too unless it gets its own case.
    default:
        m_main_channel->ZoomOut();
        break;
    }
    UpdateYAxisLabels();
}
