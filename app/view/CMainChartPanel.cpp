/*
 * Keeps a stack of strips, each a chart inside a sash window, in step with the entries of the
 * document's current view. ChangeView carries the view to the screen: it creates missing strips,
 * attaches the channels, detaches the surplus and ends in ResizeChannels, which turns the entries'
 * weights into pixel heights. A sash drag goes the other way, from pixels to weights, and then
 * through the same layout. The view and its entry list are held as pointers into the document, so
 * ChangeView and OnSize fetch them again. A rebuild count, compared before a strip paints, tells
 * when the charts must be attached to new display channels.
 */
#include "CMainChartPanel.h"

#include "CChannelChart.h"
#include "CChartPanelLayout.h"
#include "CDisplayChannel.h"
#include "CMainWinChView.h"
#include "CPlxDocument.h"
#include "CTraceLog.h"
#include "CWindowPicture.h"
#include "CZvoBaseChart.h"
#include "Dspl_Channel_info.h"

#include <wx/dcmemory.h>
#include <wx/laywin.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CMainChartPanel, wxPanel);

// The range takes in all 256 sash ids, 13698 to 13953, so strips created later need no binding of
// their own.
wxBEGIN_EVENT_TABLE(CMainChartPanel, wxPanel) EVT_SIZE(CMainChartPanel::OnSize)
    EVT_SASH_DRAGGED_RANGE(CMainChartPanel::FIRST_SASH_ID,
                           CMainChartPanel::FIRST_SASH_ID + CMainChartPanel::MAX_CHANNELS - 1,
                           CMainChartPanel::OnSashwindowSashDragged) EVT_CHAR(CMainChartPanel::OnChar)
        wxEND_EVENT_TABLE()

            CMainChartPanel::CMainChartPanel() = default;

CMainChartPanel::CMainChartPanel(int host_type, CPlxDocument* document, wxWindow* parent, wxWindowID id,
                                 const wxPoint& pos, const wxSize& size, long style)
    : m_document(document), m_host_type(host_type)
{
    // The initialisers have to come first: Create reads m_document for the rebuild count.
    Create(parent, id, pos, size, style);
}

bool CMainChartPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    m_sash_windows.fill(nullptr);
    m_channel_charts.fill(nullptr);
    // Until a strip is laid out, GetChannelHeight answers 16 for it.
    m_channel_heights.fill(16);
    wxPanel::Create(parent, id, pos, size, style, wxT("panel"));
    // Starting from the document's present count keeps rebuilds from before the panel existed from
    // setting off an attach later.
    if (m_document)
        m_attached_rebuilds = m_document->DataModule().GetDisplayChannelRebuilds();
    CreateControls();
    BindChannelCommands();
    Centre();
    return true;
}

void CMainChartPanel::CreateControls()
{
    // The strips come with the first view.
}

// ---- Building the stack -----------------------------------------------------------------------

void CMainChartPanel::CreateStrip(int k)
{
    // The ids carry the index k, which the drag handler and CurrentStrip get back by subtraction.
    // ChangeView passes m_num_channels as k, so the arrays have no gaps below the count.
    wxSashLayoutWindow* sash =
        new wxSashLayoutWindow(this, FIRST_SASH_ID + k, wxDefaultPosition, wxDefaultSize, wxSW_3D, wxT("layoutWindow"));
    sash->SetSashVisible(wxSASH_BOTTOM, true);
    CChannelChart* strip = new CChannelChart(m_host_type, m_document, sash, FIRST_STRIP_ID + k, wxDefaultPosition,
                                             wxDefaultSize, wxTAB_TRAVERSAL);
    m_sash_windows[static_cast<size_t>(k)] = sash;
    m_channel_charts[static_cast<size_t>(k)] = strip;
    ++m_num_channels;
    // Done last, so that the walk over the children also reaches the chart and the windows it has
    // made by then.
    BindPaintCheck(sash);
}

void CMainChartPanel::BindPaintCheck(wxWindow* window)
{
    // Checked before the window's own painting, which reads the display channels.
    window->Bind(wxEVT_PAINT, &CMainChartPanel::OnStripPaint, this);
    // Paint events do not climb to the parent window, so each child needs its own binding.
    for (wxWindow* child : window->GetChildren())
        BindPaintCheck(child);
}

void CMainChartPanel::OnStripPaint(wxPaintEvent& event)
{
    AttachIfChannelsRebuilt();
    // Lets the window's own paint handler run next, on the channels just attached.
    event.Skip();
}

void CMainChartPanel::AttachIfChannelsRebuilt()
{
    // ChangeView takes over the new count before it lays out, so a paint set off by the layout
    // finds equal counts here and starts no second attach.
    if (!m_document || m_document->DataModule().GetDisplayChannelRebuilds() == m_attached_rebuilds)
        return;
    // The entries still point at the channels as they were: link them by their indices.
    m_document->UpdateCurrentView();
    ChangeView();
}

int CMainChartPanel::ShownEntries() const
{
    return m_view_channels ? CChartPanelLayout::ShownEntries(m_view_channels->size()) : 0;
}

void CMainChartPanel::ChangeView()
{
    CTraceLog::Append(wxT("CMainChartPanel::ChangeView() entered \n"));
    if (m_document) {
        // Taken first: the steps below may paint.
        m_attached_rebuilds = m_document->DataModule().GetDisplayChannelRebuilds();
        m_p_current_view = &m_document->GetCurrentView();
        CTraceLog::Append(wxT("CMainChartPanel::ChangeView():p_current_view1 \n"));
        m_view_channels = &m_p_current_view->m_chart_channels;
        int n = ShownEntries();
        // Strips are never removed: going from 5 entries to 3 keeps all five, with strips 3 and 4
        // detached below and hidden by ResizeChannels.
        while (m_num_channels < n)
            CreateStrip(m_num_channels);
        for (int i = 0; i < n && i < m_num_channels; ++i) {
            const Dspl_Channel_info& entry = (*m_view_channels)[static_cast<size_t>(i)];
            // An index of 0 or more without a pointer is an entry still to be linked; a negative
            // index names no channel and is left alone.
            const bool first_unlinked = !entry.m_p_dspl_channel && entry.m_ch_index >= 0;
            const bool second_unlinked = !entry.m_p_second_dspl_channel && entry.m_second_ch_index >= 0;
            if (first_unlinked || second_unlinked) {
                m_document->UpdateCurrentView();
                m_p_current_view = &m_document->GetCurrentView();
                m_view_channels = &m_p_current_view->m_chart_channels;
                // The count may only shrink here, so the loop cannot run past the strips made
                // above.
                n = std::min(n, ShownEntries());
                if (i >= n)
                    break;
            }
            // Read again instead of using entry, whose reference may point into a list the update
            // has changed.
            const Dspl_Channel_info& linked = (*m_view_channels)[static_cast<size_t>(i)];
            m_channel_charts[static_cast<size_t>(i)]->SetDsplChannel(linked.m_p_dspl_channel,
                                                                     linked.m_p_second_dspl_channel);
            // This strip may have been the last one of the earlier view, with its sash hidden, so
            // the sash is turned on again before the new last strip loses its own.
            m_sash_windows[static_cast<size_t>(i)]->SetSashVisible(wxSASH_BOTTOM, true);
        }
        CTraceLog::Append(wxT("CMainChartPanel::ChangeView():p_current_view2 \n"));
        if (n > 0)
            m_sash_windows[static_cast<size_t>(n - 1)]->SetSashVisible(wxSASH_BOTTOM, false);
        for (int i = n; i < m_num_channels; ++i)
            m_channel_charts[static_cast<size_t>(i)]->SetDsplChannel(nullptr, nullptr);
    }
    CTraceLog::Append(wxT("CMainChartPanel::ChangeView():OnCursorsChange \n"));
    for (int i = 0; i < m_num_channels; ++i)
        m_channel_charts[static_cast<size_t>(i)]->OnCursorsChange();
    CTraceLog::Append(wxT("CMainChartPanel::ChangeView():ResizeChannels \n"));
    ResizeChannels();
    CTraceLog::Append(wxT("CMainChartPanel::ChangeView(): Exit \n"));
}

// ---- Layout -----------------------------------------------------------------------------------

void CMainChartPanel::ResizeChannels()
{
    const wxSize client = GetClientSize();
    if (!m_view_channels) {
        Update();
        Refresh();
        return;
    }
    // OnSize can bring in a view with more entries than strips. ChangeView makes the missing ones
    // before it calls this method again, so the nested call goes on to the layout.
    if (m_num_channels < ShownEntries())
        ChangeView();
    const int n = std::min(ShownEntries(), m_num_channels);
    std::vector<float> weights(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        weights[static_cast<size_t>(i)] = (*m_view_channels)[static_cast<size_t>(i)].m_height_weight;
    // The weights are written back to the view below, so the next layout starts from what this
    // call leaves in the vector.
    const std::vector<int> heights = CChartPanelLayout::StripHeights(client.GetHeight(), weights);
    int y = 0;
    for (int i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        (*m_view_channels)[k].m_height_weight = weights[k];
        m_channel_heights[k] = heights[k];
        m_sash_windows[k]->Show();
        m_sash_windows[k]->SetSize(0, y, client.GetWidth(), heights[k]);
        // Each strip starts where the one above ends: heights 100, 60 and 40 give tops at 0, 100
        // and 160.
        y += heights[k];
    }
    for (int i = n; i < m_num_channels; ++i)
        m_sash_windows[static_cast<size_t>(i)]->Hide();
    Update();
    Refresh();
}

void CMainChartPanel::OnChSizeReset()
{
    if (m_view_channels)
        for (Dspl_Channel_info& entry : *m_view_channels)
            entry.m_height_weight = 1.0f;
    ResizeChannels();
    Refresh();
}

void CMainChartPanel::OnSize(wxSizeEvent& event)
{
    if (m_document) {
        m_p_current_view = &m_document->GetCurrentView();
        m_view_channels = &m_p_current_view->m_chart_channels;
        ResizeChannels();
    }
    event.Skip();
}

void CMainChartPanel::OnSashwindowSashDragged(wxSashEvent& event)
{
    const int i = event.GetId() - FIRST_SASH_ID;
    const int n = std::min(ShownEntries(), m_num_channels);
    // The last shown strip has none below to trade height with, so a drag on it changes no weight.
    if (i >= 0 && i + 1 < n) {
        std::vector<int> present(static_cast<size_t>(n));
        std::vector<int> stored(m_channel_heights.begin(), m_channel_heights.begin() + n);
        // The present heights come from the windows, the stored ones from the last layout; the
        // result of the drag is read from stored.
        for (int k = 0; k < n; ++k)
            present[static_cast<size_t>(k)] = m_sash_windows[static_cast<size_t>(k)]->GetSize().GetHeight();
        const bool out_of_range = event.GetDragStatus() == wxSASH_STATUS_OUT_OF_RANGE;
        CChartPanelLayout::DragSash(GetClientSize().GetHeight(), i, event.GetDragRect().GetHeight(), out_of_range,
                                    present, stored);
        // Weights are kept rather than pixels, so the new proportions last when the panel changes
        // size.
        const std::vector<float> weights = CChartPanelLayout::WeightsFromHeights(stored);
        for (int k = 0; k < n; ++k) {
            m_channel_heights[static_cast<size_t>(k)] = stored[static_cast<size_t>(k)];
            (*m_view_channels)[static_cast<size_t>(k)].m_height_weight = weights[static_cast<size_t>(k)];
        }
    }
    ResizeChannels();
    for (int k = 0; k < m_num_channels; ++k)
        m_channel_charts[static_cast<size_t>(k)]->UpdateCh();
    Refresh();
    event.Skip();
}

void CMainChartPanel::OnChar(wxKeyEvent& event)
{
    event.Skip();
}

// ---- Points, images and the pop-up menu --------------------------------------------------------

int CMainChartPanel::GetChannelAtPoint(wxPoint point, int& channel, double& fraction)
{
    // Stays -1 when no strip is hit, and also when the strip hit has no display channel; the
    // return value tells the two apart. The fraction is set only when a strip is hit.
    channel = -1;
    const int n = std::min(ShownEntries(), m_num_channels);
    std::vector<wxRect> strips(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        strips[static_cast<size_t>(i)] = m_sash_windows[static_cast<size_t>(i)]->GetRect();
    const int i = CChartPanelLayout::StripAtPoint(strips, point);
    if (i < 0)
        return NO_CHANNEL_AT_POINT;
    const CChannelChart* strip = m_channel_charts[static_cast<size_t>(i)];
    if (strip->m_p_display_channel)
        channel = strip->m_p_display_channel->m_mapped_index;
    // The offsets of sash window, strip and chart add up to panel coordinates: 200, 0 and 20 put
    // the top of the chart at 220. Without a chart the height passed on is 0.
    int top = strips[static_cast<size_t>(i)].y + strip->GetPosition().y;
    int height = 0;
    if (strip->m_chart) {
        top += strip->m_chart->GetPosition().y;
        height = strip->m_chart->GetSize().GetHeight();
    }
    fraction = CChartPanelLayout::TraceFraction(point.y, top, height);
    return 0;
}

wxBitmap CMainChartPanel::GetScreenBitmap()
{
    // The screen copy shows through wherever no valid strip image is drawn over it.
    wxBitmap bitmap = CWindowPicture::FromScreen(this);
    wxMemoryDC memory(bitmap);
    const int strips = m_view_channels ? std::min(ShownEntries(), m_num_channels) : m_num_channels;
    for (int i = 0; i < strips; ++i) {
        const wxBitmap image = m_channel_charts[static_cast<size_t>(i)]->CopyToBitmap();
        if (image.IsOk())
            memory.DrawBitmap(image, m_sash_windows[static_cast<size_t>(i)]->GetPosition(), false);
    }
    // The bitmap must be released from the device context before it is used elsewhere.
    memory.SelectObject(wxNullBitmap);
    return bitmap;
}

void CMainChartPanel::OnKeyboardChMenu(int number)
{
    if (number < 1 || number > std::min(ShownEntries(), m_num_channels))
        return;
    m_channel_charts[static_cast<size_t>(number - 1)]->ShowContextMenu(true);
}

void CMainChartPanel::GetCursorPosition(long& first, long& second)
{
    m_document->GetDisplayWindow().GetCursorPosition(first, second);
}

bool CMainChartPanel::IsChannelBarShown() const
{
    // A static member, so the state is shared by all panels.
    return CChannelChart::m_show_channel_bar;
}

CChannelChart* CMainChartPanel::GetChannelChart(int i) const
{
    return i >= 0 && i < m_num_channels ? m_channel_charts[static_cast<size_t>(i)] : nullptr;
}

wxSashLayoutWindow* CMainChartPanel::GetSashWindow(int i) const
{
    return i >= 0 && i < m_num_channels ? m_sash_windows[static_cast<size_t>(i)] : nullptr;
}

int CMainChartPanel::GetChannelHeight(int i) const
{
    return i >= 0 && i < MAX_CHANNELS ? m_channel_heights[static_cast<size_t>(i)] : 0;
}
